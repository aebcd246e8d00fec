/*
 * Answers configuration reads from three maps: the in-app defaults, the values last fetched and
 * the values activated. Fetch fills the fetched map from a JSON file, Activate copies it over the
 * active one, and GetValue looks in the active map before the defaults, so a fetch alone changes
 * no read. Each callback goes through the reply channel and runs in a later frame, though the maps
 * themselves change during the call. The fetch behaviour set by a control decides whether the file
 * is looked at.
 */
#include "engine/services/RemoteConfigService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonBounds.h"

namespace engine
{
namespace
{
// Added to the current time to give a throttled fetch its end: a fetch at 10:00 reports 11:00.
// Fetch doesn't check that time itself; the next call again follows the behaviour set.
const TimeSpan ThrottleTime = TimeSpan::FromHours(1);

// The words match those the "remoteconfig fetch" control takes, so a recorded call reads like the
// command. The last return serves only a value outside the enum.
const char* BehaviourName(RemoteConfigFetchBehaviour _behaviour)
{
    switch (_behaviour)
    {
    case RemoteConfigFetchBehaviour::Succeed:
        return "success";
    case RemoteConfigFetchBehaviour::Fail:
        return "fail";
    case RemoteConfigFetchBehaviour::Throttle:
        return "throttled";
    case RemoteConfigFetchBehaviour::Cancel:
        return "cancel";
    case RemoteConfigFetchBehaviour::Hang:
        return "hang";
    }
    return "success";
}
} // namespace

RemoteConfigService& RemoteConfigService::Instance()
{
    static RemoteConfigService instance;
    return instance;
}

void RemoteConfigService::SetDefaults(std::map<std::string, std::string> _defaults,
                                      std::function<void()> _onDone)
{
    // The count is taken before the map is moved from on the next line.
    calls.Record("SetDefaults " + std::to_string(_defaults.size()) + " keys");
    defaults = std::move(_defaults);
    if (_onDone)
        replies.Send(std::move(_onDone));
}

void RemoteConfigService::Fetch(TimeSpan _cacheAge, std::function<void(RemoteConfigFetchTask)> _onDone)
{
    calls.Record("Fetch cacheAge=" + std::to_string(static_cast<std::int64_t>(_cacheAge.TotalSeconds())) +
                 "s");
    // Set at once, so LastFetch shows Pending until a queued answer replaces it.
    lastFetch = RemoteConfigFetchInfo{RemoteConfigFetchStatus::Pending, RemoteConfigFailureReason::None, {}};
    switch (behaviour)
    {
    case RemoteConfigFetchBehaviour::Hang:
        // No answer is queued, so this call's _onDone never runs.
        return;
    case RemoteConfigFetchBehaviour::Fail:
        Finish(RemoteConfigFetchTask::Faulted,
               {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error, {}}, std::move(_onDone));
        return;
    case RemoteConfigFetchBehaviour::Cancel:
        Finish(RemoteConfigFetchTask::Cancelled,
               {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error, {}}, std::move(_onDone));
        return;
    case RemoteConfigFetchBehaviour::Throttle:
        Finish(RemoteConfigFetchTask::Faulted,
               {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Throttled,
                Clock::UtcNow() + ThrottleTime},
               std::move(_onDone));
        return;
    case RemoteConfigFetchBehaviour::Succeed:
        break;
    }

    // One clock reading serves the age test and lastSuccess. After a success at 12:00 with a
    // _cacheAge of one hour, a fetch at 12:59 is cached and one at 13:00 reads again; a zero age
    // never counts as cached.
    DateTime now = Clock::UtcNow();
    // A clock set back makes the cache look young; it is not trusted then.
    bool cached = lastSuccess && now >= *lastSuccess && now - *lastSuccess < _cacheAge;
    if (!cached)
    {
        std::optional<std::map<std::string, std::string>> values = ReadRemoteFile();
        if (!values)
        {
            // The fetched and active maps and lastSuccess stay as they were, so reads go on with
            // the earlier values.
            Finish(RemoteConfigFetchTask::Faulted,
                   {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error, {}},
                   std::move(_onDone));
            return;
        }
        fetched = std::move(*values);
        fetchedWaiting = true;
        // Moves only when values were read, so answers from the cache don't lengthen its life.
        lastSuccess = now;
    }
    Finish(RemoteConfigFetchTask::Completed,
           {RemoteConfigFetchStatus::Success, RemoteConfigFailureReason::None, {}}, std::move(_onDone));
}

// Compares and copies at once and captures the result for the answer. A second call with no new
// read in between answers false, because fetchedWaiting is already cleared.
void RemoteConfigService::Activate(std::function<void(bool)> _onDone)
{
    calls.Record("Activate");
    bool changed = false;
    if (fetchedWaiting)
    {
        changed = fetched != active;
        active = fetched;
        fetchedWaiting = false;
    }
    if (_onDone)
        replies.Send([_onDone, changed] { _onDone(changed); });
}

// A key present with empty text still counts as found, so an empty remote value hides the default.
RemoteConfigValue RemoteConfigService::GetValue(const std::string& _key) const
{
    if (auto found = active.find(_key); found != active.end())
        return RemoteConfigValue(found->second, RemoteConfigSource::Remote);
    if (auto found = defaults.find(_key); found != defaults.end())
        return RemoteConfigValue(found->second, RemoteConfigSource::Default);
    return RemoteConfigValue();
}

void RemoteConfigService::SetRemoteFile(std::filesystem::path _file)
{
    calls.Record("Control file " + _file.string());
    remoteFile = std::move(_file);
}

void RemoteConfigService::SetFetchBehaviour(RemoteConfigFetchBehaviour _behaviour)
{
    calls.Record(std::string("Control fetch ") + BehaviourName(_behaviour));
    behaviour = _behaviour;
}

void RemoteConfigService::Reset()
{
    // Without this a queued answer could write an old result into lastFetch after the reset.
    replies.Close();
    defaults.clear();
    fetched.clear();
    active.clear();
    fetchedWaiting = false;
    lastSuccess.reset();
    lastFetch = RemoteConfigFetchInfo{};
    remoteFile.clear();
    behaviour = RemoteConfigFetchBehaviour::Succeed;
    calls.Clear();
}

// An empty map is a success with no values, which on activation removes the old remote ones;
// nullopt means the fetch failed.
std::optional<std::map<std::string, std::string>> RemoteConfigService::ReadRemoteFile() const
{
    std::map<std::string, std::string> values;
    if (remoteFile.empty())
        return values;
    std::ifstream in(remoteFile);
    if (!in)
    {
        Debug::LogError("RemoteConfigService: cannot read the remote values file '" + remoteFile.string() +
                        "'");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    std::string error;
    // Valid JSON that is an array or a bare value fails too, possibly with an empty error text.
    if (!JsonBounds::Parse(text.str(), document, error) || !document.is_object())
    {
        Debug::LogError("RemoteConfigService: '" + remoteFile.string() + "' is not a JSON object" +
                        (error.empty() ? "" : " (" + error + ")") + "; fetch failed");
        return std::nullopt;
    }
    // Strings are taken without quotes, others as JSON text: 3 becomes "3" and true becomes
    // "true". A null member is left out, so its default shows.
    for (const auto& [key, value] : document.items())
    {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (!value.is_null())
            values[key] = value.dump();
    }
    return values;
}

void RemoteConfigService::Finish(RemoteConfigFetchTask _task, RemoteConfigFetchInfo _info,
                                 std::function<void(RemoteConfigFetchTask)> _onDone)
{
    // lastFetch is written just before the callback, so _onDone can already read the result
    // through LastFetch.
    replies.Send(
        [this, _task, _info, _onDone]
        {
            lastFetch = _info;
            if (_onDone)
                _onDone(_task);
        });
}

} // namespace engine
