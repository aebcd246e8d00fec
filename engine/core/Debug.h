#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
    Exception
};

struct LogEntry
{
    LogLevel level;
    std::string message;
};

// The debug log. Every line is kept in a bounded history (the headless runner's "log" command and the
// tests read it) and echoed to stderr unless echo is turned off.
class Debug
{
public:
    static void Log(std::string_view _message);
    static void LogWarning(std::string_view _message);
    static void LogError(std::string_view _message);
    static void LogException(std::string_view _message);
    static void Write(LogLevel _level, std::string_view _message);

    // Lines since start-up or the last ClearHistory, oldest first.
    static const std::vector<LogEntry>& History();
    static void ClearHistory();
    // True when some kept line contains the text.
    static bool HistoryContains(std::string_view _text);
    static std::size_t CountContaining(std::string_view _text);

    static void SetEchoToStderr(bool _echo);
    static bool EchoToStderr();

    // Called for every line, on the thread that logged it.
    using Listener = std::function<void(const LogEntry&)>;
    static int AddListener(Listener _listener);
    static void RemoveListener(int _id);

    static const char* LevelName(LogLevel _level);
};

} // namespace engine
