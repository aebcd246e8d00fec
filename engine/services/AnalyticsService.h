#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/services/CallLog.h"
#include "engine/services/ReplyChannel.h"

namespace engine
{

enum class AnalyticsDependencyStatus
{
    Available,
    Unavailable
};

enum class AnalyticsLogLevel
{
    Debug,
    Error
};

struct AnalyticsParameter
{
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

enum class AnalyticsRecordKind
{
    Event,
    UserProperty,
    CrashKey
};

// One thing the service was told: an event with its parameters, or a user property or crash key with its
// value.
struct AnalyticsRecord
{
    AnalyticsRecordKind kind = AnalyticsRecordKind::Event;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::string value;
};

// The analytics and crash-reporting service. Everything it is told is kept in memory and appended, one
// JSON object a line, to "analytics-events.jsonl" under the save folder. Nothing leaves the machine.
class AnalyticsService
{
public:
    // The service's standard screen-view event and its parameter.
    static constexpr std::string_view ScreenViewEvent = "screen_view";
    static constexpr std::string_view ScreenNameParameter = "screen_name";

    static AnalyticsService& Instance();

    // Answers on a later frame, on the main thread; or never, when so controlled.
    void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> _onChecked);
    void SetLogLevel(AnalyticsLogLevel _level);

    void LogEvent(const std::string& _name);
    void LogEvent(const std::string& _name, const std::string& _parameter, const std::string& _value);
    void LogEvent(const std::string& _name, const std::string& _parameter, std::int64_t _value);
    void LogEvent(const std::string& _name, const std::string& _parameter, double _value);
    void LogEvent(const std::string& _name, std::vector<AnalyticsParameter> _parameters);
    void LogScreenView(const std::string& _screenName);
    void SetUserProperty(const std::string& _name, const std::string& _value);
    void SetCrashKey(const std::string& _name, const std::string& _value);

    // Controls: what the dependency check answers (no value: it never answers). Available by default.
    void SetDependencyAnswer(std::optional<AnalyticsDependencyStatus> _answer);

    const std::vector<AnalyticsRecord>& Records() const { return records; }
    // Events only, by name, in the order logged.
    std::vector<AnalyticsRecord> Events(std::string_view _name) const;
    std::filesystem::path EventsFile() const;
    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

    static const char* StatusName(AnalyticsDependencyStatus _status);

private:
    void Keep(AnalyticsRecord _record);

    std::optional<AnalyticsDependencyStatus> dependencyAnswer = AnalyticsDependencyStatus::Available;
    std::vector<AnalyticsRecord> records;
    bool fileErrorLogged = false;
    CallLog calls;
    ReplyChannel replies;
};

} // namespace engine
