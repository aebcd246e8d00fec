/*
 * Keeps a list of texts behind one mutex, which each method holds for its whole body; readers get
 * a copy or a count, never a reference into the list.
 */
#include "engine/services/CallLog.h"

namespace engine
{

void CallLog::Record(std::string _call)
{
    std::lock_guard<std::mutex> lock(mutex);
    entries.push_back(std::move(_call));
}

std::vector<std::string> CallLog::Entries() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return entries;
}

std::size_t CallLog::Count(std::string_view _prefix) const
{
    std::lock_guard<std::mutex> lock(mutex);
    std::size_t count = 0;
    // An empty prefix matches every entry.
    for (const std::string& entry : entries)
        if (std::string_view(entry).starts_with(_prefix))
            ++count;
    return count;
}

void CallLog::Clear()
{
    std::lock_guard<std::mutex> lock(mutex);
    entries.clear();
}

} // namespace engine
