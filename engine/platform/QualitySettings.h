#pragma once
#include <string>
#include <vector>

namespace engine
{

// The build's quality levels, an ordered list of names, and the one in force.
class QualitySettings
{
public:
    static const std::vector<std::string>& names();
    static int GetQualityLevel();
    // An index outside the list is refused with a warning and changes nothing.
    static void SetQualityLevel(int _index, bool _applyExpensiveChanges = true);
    // Whether the last change asked for the expensive changes (anti-aliasing and the like) at once.
    static bool expensiveChangesApplied();
    // Number of accepted level changes since start-up.
    static int changeCount();

    // For tests: another list of names; the level moves to the last one.
    static void SetNames(std::vector<std::string> _names);
    static void Reset();
};

} // namespace engine
