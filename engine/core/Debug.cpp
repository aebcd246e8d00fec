/*
 * Funnels the logging calls into Write, which adds the line to the history, echoes it to stderr if
 * wanted and then calls the listeners. The history, echo flag and listener list live in one shared
 * state built on first use, so logging works during static initialisation too. Write holds the
 * mutex while it touches that state and releases it before a listener runs.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>

namespace engine
{
namespace
{
constexpr std::size_t kHistoryLimit = 20000;

struct LogState
{
    std::mutex mutex;
    std::vector<LogEntry> history;
    bool echo = true;
    int nextListener = 1;
    std::vector<std::pair<int, Debug::Listener>> listeners;
};

LogState& State()
{
    static LogState state;
    return state;
}
} // namespace

const char* Debug::LevelName(LogLevel _level)
{
    switch (_level)
    {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Exception:
        return "exception";
    }
    return "info";
}

void Debug::Log(std::string_view _message)
{
    Write(LogLevel::Info, _message);
}
void Debug::LogWarning(std::string_view _message)
{
    Write(LogLevel::Warning, _message);
}
void Debug::LogError(std::string_view _message)
{
    Write(LogLevel::Error, _message);
}
void Debug::LogException(std::string_view _message)
{
    Write(LogLevel::Exception, _message);
}

void Debug::Write(LogLevel _level, std::string_view _message)
{
    LogState& s = State();
    std::vector<std::pair<int, Listener>> listeners;
    LogEntry entry{_level, std::string(_message)};
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // At 20000 lines the oldest 10000 go in one erase, so the costly shift of the remaining
        // entries happens once per 10000 lines, not on each new one.
        if (s.history.size() >= kHistoryLimit)
            s.history.erase(s.history.begin(), s.history.begin() + kHistoryLimit / 2);
        s.history.push_back(entry);
        if (s.echo)
            std::fprintf(stderr, "[%s] %s\n", LevelName(_level), entry.message.c_str());
        // Listeners are called from a copy, outside the lock, because the mutex is not recursive
        // and a listener may log or remove itself. One removed by another thread in the meantime
        // can still receive this line.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners)
        listener(entry);
}

const std::vector<LogEntry>& Debug::History()
{
    return State().history;
}

void Debug::ClearHistory()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().history.clear();
}

bool Debug::HistoryContains(std::string_view _text)
{
    return CountContaining(_text) > 0;
}

std::size_t Debug::CountContaining(std::string_view _text)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    std::size_t n = 0;
    // An entry counts once however often it contains the text, and an empty text matches every
    // entry.
    for (const LogEntry& e : State().history)
        if (e.message.find(_text) != std::string::npos)
            ++n;
    return n;
}

void Debug::SetEchoToStderr(bool _echo)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().echo = _echo;
}

bool Debug::EchoToStderr()
{
    return State().echo;
}

int Debug::AddListener(Listener _listener)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // Ids count up from 1 and are not reused after a removal, so a stale id can't hit a newer
    // listener.
    int id = State().nextListener++;
    State().listeners.emplace_back(id, std::move(_listener));
    return id;
}

// An unknown id changes nothing.
void Debug::RemoveListener(int _id)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    auto& l = State().listeners;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->first == _id)
        {
            l.erase(it);
            return;
        }
}

} // namespace engine
