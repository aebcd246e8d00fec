/*
 * Keeps one process-wide list of problems, which Report logs and appends to unless a Silence
 * object is alive. The engine reset empties the list but leaves the silence count alone.
 */
#include "engine/reflect/DataErrors.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine
{
namespace
{
std::vector<DataError>& List()
{
    static std::vector<DataError> errors;
    return errors;
}

// A count, not a flag, so Silence objects can nest: reports resume when the last one is gone.
int silenced = 0;

[[maybe_unused]] const bool registered = []
{
    Engine::AddResetHook([] { DataErrors::Clear(); });
    return true;
}();
} // namespace

void DataErrors::Report(DataError _error)
{
    if (silenced > 0)
        return;
    Debug::LogError(_error.ToString());
    List().push_back(std::move(_error));
}

const std::vector<DataError>& DataErrors::All()
{
    return List();
}
std::size_t DataErrors::Count()
{
    return List().size();
}
void DataErrors::Clear()
{
    List().clear();
}

DataErrors::Silence::Silence()
{
    ++silenced;
}
DataErrors::Silence::~Silence()
{
    --silenced;
}

} // namespace engine
