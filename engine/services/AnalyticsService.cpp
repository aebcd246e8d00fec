/*
 * Turns each logged event, user property and crash key into one JSON line, and keeps it in the
 * call log, in memory and in a file. The LogEvent overloads and the two setters all end in Keep,
 * the one place that stores a record. Dependency checks take another path: their answer is fixed
 * when the check is made and delivered through the reply channel.
 */
#include "engine/services/AnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/SaveFolder.h"

namespace engine
{
namespace
{
const char* KindName(AnalyticsRecordKind _kind)
{
    switch (_kind)
    {
    case AnalyticsRecordKind::Event:
        return "event";
    case AnalyticsRecordKind::UserProperty:
        return "user_property";
    case AnalyticsRecordKind::CrashKey:
        return "crash_key";
    }
    return "event";
}

nlohmann::ordered_json ToJson(const AnalyticsRecord& _record)
{
    nlohmann::ordered_json line;
    line["type"] = KindName(_record.kind);
    line["name"] = _record.name;
    // Only events have "params"; the others give a line such as
    // {"type":"crash_key","name":"level","value":"3"}.
    if (_record.kind != AnalyticsRecordKind::Event)
    {
        line["value"] = _record.value;
        return line;
    }
    // Made an object from the start, so an event without parameters writes {} and not null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // Each value keeps its JSON type: texts are quoted, numbers are not. When a name occurs twice,
    // the later value replaces the earlier one.
    for (const AnalyticsParameter& p : _record.parameters)
        std::visit([&](const auto& _value) { parameters[p.name] = _value; }, p.value);
    line["params"] = std::move(parameters);
    return line;
}
} // namespace

AnalyticsService& AnalyticsService::Instance()
{
    static AnalyticsService instance;
    return instance;
}

void AnalyticsService::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> _onChecked)
{
    calls.Record("CheckDependencies");
    // With no answer set, or nobody to tell, the check is logged and nothing is sent.
    if (!dependencyAnswer || !_onChecked)
        return;
    // Copied, so a later SetDependencyAnswer does not change a reply already on its way.
    AnalyticsDependencyStatus answer = *dependencyAnswer;
    replies.Send([_onChecked, answer] { _onChecked(answer); });
}

void AnalyticsService::SetLogLevel(AnalyticsLogLevel _level)
{
    // The level is only recorded; it filters nothing.
    calls.Record(std::string("SetLogLevel ") + (_level == AnalyticsLogLevel::Debug ? "debug" : "error"));
}

void AnalyticsService::LogEvent(const std::string& _name)
{
    LogEvent(_name, std::vector<AnalyticsParameter>{});
}

void AnalyticsService::LogEvent(const std::string& _name, const std::string& _parameter,
                                const std::string& _value)
{
    LogEvent(_name, std::vector<AnalyticsParameter>{{_parameter, _value}});
}

void AnalyticsService::LogEvent(const std::string& _name, const std::string& _parameter, std::int64_t _value)
{
    LogEvent(_name, std::vector<AnalyticsParameter>{{_parameter, _value}});
}

void AnalyticsService::LogEvent(const std::string& _name, const std::string& _parameter, double _value)
{
    LogEvent(_name, std::vector<AnalyticsParameter>{{_parameter, _value}});
}

void AnalyticsService::LogEvent(const std::string& _name, std::vector<AnalyticsParameter> _parameters)
{
    Keep(AnalyticsRecord{AnalyticsRecordKind::Event, _name, std::move(_parameters), ""});
}

void AnalyticsService::LogScreenView(const std::string& _screenName)
{
    LogEvent(std::string(ScreenViewEvent), std::string(ScreenNameParameter), _screenName);
}

void AnalyticsService::SetUserProperty(const std::string& _name, const std::string& _value)
{
    Keep(AnalyticsRecord{AnalyticsRecordKind::UserProperty, _name, {}, _value});
}

void AnalyticsService::SetCrashKey(const std::string& _name, const std::string& _value)
{
    Keep(AnalyticsRecord{AnalyticsRecordKind::CrashKey, _name, {}, _value});
}

void AnalyticsService::SetDependencyAnswer(std::optional<AnalyticsDependencyStatus> _answer)
{
    calls.Record(std::string("Control dependency ") + (_answer ? StatusName(*_answer) : "never"));
    dependencyAnswer = _answer;
}

std::vector<AnalyticsRecord> AnalyticsService::Events(std::string_view _name) const
{
    std::vector<AnalyticsRecord> found;
    // Matches are copied out, so the result stays valid when later records make the list grow.
    for (const AnalyticsRecord& record : records)
        if (record.kind == AnalyticsRecordKind::Event && record.name == _name)
            found.push_back(record);
    return found;
}

std::filesystem::path AnalyticsService::EventsFile() const
{
    return SaveFolder::Path() / "analytics-events.jsonl";
}

void AnalyticsService::Reset()
{
    replies.Close();
    dependencyAnswer = AnalyticsDependencyStatus::Available;
    // Only memory is cleared: lines already in the events file stay, and later ones are added
    // after them.
    records.clear();
    fileErrorLogged = false;
    calls.Clear();
}

const char* AnalyticsService::StatusName(AnalyticsDependencyStatus _status)
{
    return _status == AnalyticsDependencyStatus::Available ? "Available" : "Unavailable";
}

void AnalyticsService::Keep(AnalyticsRecord _record)
{
    // Texts from the game may hold bytes that are not UTF-8; they are replaced rather than refused.
    std::string line = ToJson(_record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The JSON line and this log entry both read _record, so they must be made before it is moved
    // into the list.
    calls.Record(std::string(KindName(_record.kind)) + " " + line);
    records.push_back(std::move(_record));
    // Opened for append and closed again for each record, so a line does not wait in a buffer for
    // later ones.
    std::ofstream out(EventsFile(), std::ios::app);
    out << line << '\n';
    // A stream that could not open also fails the write, so one test covers both. The record is
    // still in memory, and the warning comes once until Reset.
    if (!out && !fileErrorLogged)
    {
        fileErrorLogged = true;
        Debug::LogWarning("AnalyticsService: could not append to '" + EventsFile().string() + "'");
    }
}

} // namespace engine
