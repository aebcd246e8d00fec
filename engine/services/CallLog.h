#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The calls a service stand-in received, oldest first, so tests and the headless runner can see what the
// game asked for. Safe from any thread.
class CallLog
{
public:
    void Record(std::string _call);
    std::vector<std::string> Entries() const;
    // How many recorded calls start with the text.
    std::size_t Count(std::string_view _prefix) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> entries;
};

} // namespace engine
