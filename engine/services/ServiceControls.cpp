/*
 * Maps a service name, a key and a text value to a call on the matching service, through one table
 * of controls. Apply searches that table and lets the entry's function parse the value and make
 * the change; Describe prints the same table. A static object registers the reset, the worker stop
 * and the per-frame native update with the engine. The reset and the worker stop both quiet the
 * services with threads before they empty the main-thread queue.
 */
#include "engine/services/ServiceControls.h"

#include <charconv>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/AdvertService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/CloudSaveService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/FormPost.h"
#include "engine/services/NativeUtilsService.h"
#include "engine/services/RemoteConfigService.h"

namespace engine
{
namespace
{
// Exact, lower-case words only: "True" or " on" is refused. _out is left alone when the result is
// false.
bool ParseBool(std::string_view _text, bool& _out)
{
    if (_text == "true" || _text == "1" || _text == "on" || _text == "yes")
        _out = true;
    else if (_text == "false" || _text == "0" || _text == "off" || _text == "no")
        _out = false;
    else
        return false;
    return true;
}

// The whole text must be a number: "-1" passes, while "+5", "12ms" and a value too large for int
// are refused. "12ms" still leaves 12 in _out, so callers must check the result first.
bool ParseInt(std::string_view _text, int& _out)
{
    auto [end, error] = std::from_chars(_text.data(), _text.data() + _text.size(), _out);
    return error == std::errc() && end == _text.data() + _text.size() && !_text.empty();
}

using Apply = bool (*)(std::string_view _value);

// One row of the table. The views point at string literals, which live as long as the program, and
// apply is a plain function pointer, so a row's lambda can't capture anything.
struct Control
{
    std::string_view service;
    std::string_view key;
    // Shown in error messages and by Describe but not checked against the value. The row's
    // function decides what is accepted, so a change there needs the same change here.
    std::string_view values;
    std::string_view help;
    Apply apply;
};

// A status that can't be parsed returns false before the service is touched, so a failure set
// earlier stays in place.
bool FailNext(CloudSaveOperation _operation, std::string_view _value)
{
    std::optional<CloudSaveStatus> status = CloudSaveService::ParseStatus(_value);
    if (status)
        CloudSaveService::Instance().FailNext(_operation, *status);
    return status.has_value();
}

// The setter runs only after the value has parsed, so a bad value changes nothing. Its false
// travels back to ServiceControls::Apply, which words the error.
template <class Setter> bool WithBool(std::string_view _value, Setter _set)
{
    bool flag = false;
    if (!ParseBool(_value, flag))
        return false;
    _set(flag);
    return true;
}

// Checks only that the text is an int; negative numbers and zero reach the setter as they are.
template <class Setter> bool WithInt(std::string_view _value, Setter _set)
{
    int number = 0;
    if (!ParseInt(_value, number))
        return false;
    _set(number);
    return true;
}

// Shared by the four failure rows, so their help and error texts stay the same.
constexpr std::string_view CloudStatuses = "network|quota|error|timeout|auth|internal|badinput|other";

// Rows are matched by service and key together, and the first match ends the search, so each pair
// must be unique. Row order is also the order of Describe and of the key list in errors. A new
// service must be added by hand to the service list in Apply's error text.
const Control Controls[] = {
    {"cloud", "signedin", "true|false", "sign the player in to or out of the cloud saves",
     [](std::string_view v)
     { return WithBool(v, [](bool b) { CloudSaveService::Instance().SetSignedIn(b); }); }},
    {"cloud", "supported", "true|false", "whether the device has cloud saves at all",
     [](std::string_view v)
     { return WithBool(v, [](bool b) { CloudSaveService::Instance().SetSupported(b); }); }},
    {"cloud", "conflict", "TEXT", "the next open reports a conflict with a version holding TEXT",
     [](std::string_view v)
     {
         // The text is passed as raw bytes with no check, so an empty value gives a conflicting
         // version with no content.
         CloudSaveService::Instance().ForceConflictOnNextOpen(CloudSaveBytes(v.begin(), v.end()));
         return true;
     }},
    {"cloud", "failopen", CloudStatuses, "the next open fails with this status",
     [](std::string_view v) { return FailNext(CloudSaveOperation::Open, v); }},
    {"cloud", "failread", CloudStatuses, "the next read fails with this status",
     [](std::string_view v) { return FailNext(CloudSaveOperation::Read, v); }},
    {"cloud", "failcommit", CloudStatuses, "the next commit fails with this status",
     [](std::string_view v) { return FailNext(CloudSaveOperation::Commit, v); }},
    {"cloud", "faildelete", CloudStatuses, "the next delete fails with this status",
     [](std::string_view v) { return FailNext(CloudSaveOperation::Delete, v); }},
    {"cloud", "folder", "PATH", "the folder standing for the cloud (share it between two runs)",
     [](std::string_view v)
     {
         // An empty path is refused here, unlike in the "remoteconfig file" row.
         if (v.empty())
             return false;
         CloudSaveService::Instance().SetFolder(std::filesystem::path(std::string(v)));
         return true;
     }},
    {"cloud", "latency", "FRAMES", "frames before each answer arrives",
     [](std::string_view v)
     { return WithInt(v, [](int n) { CloudSaveService::Instance().SetLatencyFrames(n); }); }},

    {"analytics", "dependency", "available|unavailable|never", "what the dependency check answers",
     [](std::string_view v)
     {
         // "never" is passed as nullopt, not as a status, since it stands for the absence of an
         // answer.
         if (v == "available")
             AnalyticsService::Instance().SetDependencyAnswer(AnalyticsDependencyStatus::Available);
         else if (v == "unavailable")
             AnalyticsService::Instance().SetDependencyAnswer(AnalyticsDependencyStatus::Unavailable);
         else if (v == "never")
             AnalyticsService::Instance().SetDependencyAnswer(std::nullopt);
         else
             return false;
         return true;
     }},

    {"remoteconfig", "file", "PATH", "the JSON file holding the remote values",
     [](std::string_view v)
     {
         // An empty value is accepted and means no remote values: a fetch that reads then succeeds
         // with an empty map. A fetch still within its cache age doesn't look at the new file.
         RemoteConfigService::Instance().SetRemoteFile(std::filesystem::path(std::string(v)));
         return true;
     }},
    {"remoteconfig", "fetch", "success|fail|throttled|cancel|hang", "what the next fetches do",
     [](std::string_view v)
     {
         // These words must agree with the row's values text and with the names
         // RemoteConfigService records for its calls.
         static const std::pair<std::string_view, RemoteConfigFetchBehaviour> names[] = {
             {"success", RemoteConfigFetchBehaviour::Succeed},
             {"fail", RemoteConfigFetchBehaviour::Fail},
             {"throttled", RemoteConfigFetchBehaviour::Throttle},
             {"cancel", RemoteConfigFetchBehaviour::Cancel},
             {"hang", RemoteConfigFetchBehaviour::Hang}};
         for (const auto& [name, behaviour] : names)
             if (v == name)
             {
                 RemoteConfigService::Instance().SetFetchBehaviour(behaviour);
                 return true;
             }
         return false;
     }},

    {"adverts", "fill", "true|false", "whether a load finds an advert",
     [](std::string_view v) { return WithBool(v, [](bool b) { AdvertService::Instance().SetFill(b); }); }},
    {"adverts", "offline", "true|false", "loads fail with a network error",
     [](std::string_view v) { return WithBool(v, [](bool b) { AdvertService::Instance().SetOffline(b); }); }},
    {"adverts", "latency", "MS", "milliseconds a load takes",
     [](std::string_view v)
     {
         return WithInt(v, [](int n)
                        { AdvertService::Instance().SetLoadLatency(std::chrono::milliseconds(n)); });
     }},
    {"adverts", "show", "reward|failshow|noreward", "how a shown advert ends",
     [](std::string_view v)
     {
         if (v == "reward")
             AdvertService::Instance().SetShowOutcome(AdvertShowOutcome::Reward);
         else if (v == "failshow")
             AdvertService::Instance().SetShowOutcome(AdvertShowOutcome::FailToShow);
         else if (v == "noreward")
             AdvertService::Instance().SetShowOutcome(AdvertShowOutcome::CloseWithoutReward);
         else
             return false;
         return true;
     }},
    {"adverts", "duration", "MS", "milliseconds a shown advert stays up; negative: until closed",
     [](std::string_view v)
     {
         // A negative number is meaningful here, so it is let through: "-1" becomes a duration of
         // -1 ms.
         return WithInt(v, [](int n)
                        { AdvertService::Instance().SetShowDuration(std::chrono::milliseconds(n)); });
     }},
    {"adverts", "close", "-", "the player closes the advert on screen",
     [](std::string_view)
     {
         // The value is ignored, so this control can't fail with a bad value.
         AdvertService::Instance().CloseShownAdvert();
         return true;
     }},

    {"consent", "status", "obtained|required|notrequired|unknown", "the consent status",
     [](std::string_view v)
     {
         std::optional<ConsentStatus> status = ConsentService::ParseStatus(v);
         if (status)
             ConsentService::Instance().SetStatus(*status);
         return status.has_value();
     }},
    {"consent", "privacy", "true|false", "whether the player may change the choice",
     [](std::string_view v)
     { return WithBool(v, [](bool b) { ConsentService::Instance().SetPrivacyOptionsRequired(b); }); }},
    {"consent", "dialog", "true|false", "the form waits for an answer instead of answering at once",
     [](std::string_view v)
     { return WithBool(v, [](bool b) { ConsentService::Instance().SetFormWaitsForAnswer(b); }); }},
    {"consent", "answer", "accept|decline", "what a form that answers at once answers",
     [](std::string_view v)
     {
         // Checked first because the comparison below turns everything but "accept" into a
         // decline; without it a typing slip would count as a refusal.
         if (v != "accept" && v != "decline")
             return false;
         ConsentService::Instance().SetPresetAnswer(v == "accept");
         return true;
     }},
    {"consent", "close", "accept|decline", "answers the form on show",
     [](std::string_view v)
     {
         // The same check as for the preset answer, so a misspelt word leaves the form on show
         // unanswered.
         if (v != "accept" && v != "decline")
             return false;
         ConsentService::Instance().AnswerForm(v == "accept");
         return true;
     }},

    {"native", "thermal", "normal|elevated|serious|critical|zones",
     "the thermal state, or back to the thermal zones",
     [](std::string_view v)
     {
         // Handled before ParseState because it isn't a state: it lifts the one set earlier, which
         // would otherwise hold and keep the zones from being reported.
         if (v == "zones")
         {
             NativeUtilsService::Instance().UseThermalZones();
             return true;
         }
         std::optional<ThermalState> state = NativeUtilsService::ParseState(v);
         if (state)
             NativeUtilsService::Instance().SetThermalState(*state);
         return state.has_value();
     }},
    {"native", "zones", "PATH", "the folder holding thermal_zone*/temp",
     [](std::string_view v)
     {
         // Refused so that the folder in use can't be replaced by an empty path.
         if (v.empty())
             return false;
         NativeUtilsService::Instance().SetThermalZoneFolder(std::filesystem::path(std::string(v)));
         return true;
     }},
    {"native", "version", "TEXT", "the application version text",
     [](std::string_view v)
     {
         NativeUtilsService::Instance().SetVersionText(std::string(v));
         return true;
     }},

    {"http", "endpoint", "URL", "where form posts go; empty: nothing is sent",
     [](std::string_view v)
     {
         FormPost::Instance().SetEndpoint(std::string(v));
         return true;
     }},
    {"http", "timeout", "MS", "milliseconds before a post gives up",
     [](std::string_view v)
     { return WithInt(v, [](int n) { FormPost::Instance().SetTimeout(std::chrono::milliseconds(n)); }); }},
};

// Its constructor does the registering while this file's static objects are initialised, so no
// other code has to call it. The hooks fetch each service only when they run, not at registration.
struct Registration
{
    Registration()
    {
        Engine::AddResetHook([] { ServiceControls::ResetAll(); });
        Engine::AddWorkerStopHook([] { ServiceControls::StopWorkers(); });
        // Runs in the input phase of a frame; Update itself limits how often the zones are read.
        Engine::AddSystem(FramePhase::Input, "NativeUtilsService",
                          [] { NativeUtilsService::Instance().Update(); });
    }
};
const Registration registration;
} // namespace

// Writes _error only when it returns false; after a success the caller's string keeps what it
// held.
bool ServiceControls::Apply(std::string_view _service, std::string_view _key, std::string_view _value,
                            std::string& _error)
{
    bool serviceKnown = false;
    std::string keys;
    for (const Control& control : Controls)
    {
        if (control.service != _service)
            continue;
        serviceKnown = true;
        if (control.key != _key)
        {
            // Gathers the service's keys in case none matches: for "native" with an unknown key
            // the list becomes "thermal, zones, version".
            keys += (keys.empty() ? "" : ", ") + std::string(control.key);
            continue;
        }
        if (control.apply(_value))
            return true;
        // For "adverts latency" with the value "fast" this reads: service adverts latency: bad
        // value 'fast' (expected MS).
        _error = "service " + std::string(_service) + " " + std::string(_key) + ": bad value '" +
                 std::string(_value) + "' (expected " + std::string(control.values) + ")";
        return false;
    }
    // Reached only when no row matched both names. serviceKnown tells a wrong service from a wrong
    // key, so the message can list the right alternatives.
    if (!serviceKnown)
        _error = "unknown service '" + std::string(_service) +
                 "' (services: cloud, analytics, remoteconfig, adverts, consent, native, http)";
    else
        _error = "unknown key '" + std::string(_key) + "' for service " + std::string(_service) +
                 " (keys: " + keys + ")";
    return false;
}

// Built from the table at each call, so a new row appears without a change here. A line looks like
// "adverts latency MS  milliseconds a load takes", with two spaces before the help.
std::vector<std::string> ServiceControls::Describe()
{
    std::vector<std::string> lines;
    for (const Control& control : Controls)
        lines.push_back(std::string(control.service) + " " + std::string(control.key) + " " +
                        std::string(control.values) + "  " + std::string(control.help));
    return lines;
}

// Leaves the cloud, analytics, remote configuration and native services as they are; only ResetAll
// returns those to their defaults.
void ServiceControls::StopWorkers()
{
    AdvertService::Instance().Reset();
    ConsentService::Instance().Reset();
    FormPost::Instance().Reset();
    // Comes last, so that answers queued by the threads up to their stop are dropped as well. It
    // empties the whole queue, including work queued by others.
    MainThreadQueue::Clear();
}

// The first four steps repeat StopWorkers in the same order; a further service with its own thread
// belongs before the Clear in both.
void ServiceControls::ResetAll()
{
    // Threads first, so nothing they report lands in the main-thread queue after it is emptied.
    AdvertService::Instance().Reset();
    ConsentService::Instance().Reset();
    FormPost::Instance().Reset();
    MainThreadQueue::Clear();
    CloudSaveService::Instance().Reset();
    AnalyticsService::Instance().Reset();
    // Closes its own reply channel as well, so its queued answers would be dropped even without
    // the cleared queue.
    RemoteConfigService::Instance().Reset();
    NativeUtilsService::Instance().Reset();
}

} // namespace engine
