/*
 * Holds the list of quality names, the chosen index and a record of the last accepted change in
 * one state object. Nothing here applies a level to rendering; it is stored for callers to read.
 */
#include "engine/platform/QualitySettings.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
struct QualityState
{
    std::vector<std::string> names{"Low", "Medium", "High"};
    // A desktop starts at its best level until the game picks one.
    int level = 2;
    bool expensive = false;
    int changes = 0;
};

QualityState& State()
{
    static QualityState state;
    return state;
}

const bool registered = []
{
    Engine::AddResetHook([] { QualitySettings::Reset(); });
    return true;
}();
} // namespace

const std::vector<std::string>& QualitySettings::names()
{
    return State().names;
}
int QualitySettings::GetQualityLevel()
{
    return State().level;
}
bool QualitySettings::expensiveChangesApplied()
{
    return State().expensive;
}
int QualitySettings::changeCount()
{
    return State().changes;
}

void QualitySettings::SetQualityLevel(int _index, bool _applyExpensiveChanges)
{
    auto& s = State();
    // Valid indexes are 0 to size - 1: with the three default names, 2 is accepted and 3 is
    // refused before any field changes.
    if (_index < 0 || _index >= static_cast<int>(s.names.size()))
    {
        Debug::LogWarning("QualitySettings: no quality level " + std::to_string(_index));
        return;
    }
    s.level = _index;
    s.expensive = _applyExpensiveChanges;
    // Counts accepted calls, so choosing the level already in force counts too.
    ++s.changes;
}

void QualitySettings::SetNames(std::vector<std::string> _names)
{
    auto& s = State();
    s.names = std::move(_names);
    // Only the level follows the new list; the change count and the expensive flag stay as they
    // were. An empty list gives -1.
    s.level = static_cast<int>(s.names.size()) - 1;
}

void QualitySettings::Reset()
{
    State() = QualityState{};
}

} // namespace engine
