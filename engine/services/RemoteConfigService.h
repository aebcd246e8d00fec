#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/services/CallLog.h"
#include "engine/services/RemoteConfigValue.h"
#include "engine/services/ReplyChannel.h"

namespace engine
{

// How a fetch task ended.
enum class RemoteConfigFetchTask
{
    Completed,
    Faulted,
    Cancelled
};

enum class RemoteConfigFetchStatus
{
    NoFetchYet,
    Success,
    Pending,
    Failure
};

enum class RemoteConfigFailureReason
{
    None,
    Throttled,
    Error
};

struct RemoteConfigFetchInfo
{
    RemoteConfigFetchStatus status = RemoteConfigFetchStatus::NoFetchYet;
    RemoteConfigFailureReason reason = RemoteConfigFailureReason::None;
    // When fetching is allowed again (UTC), when throttled.
    DateTime throttledEnd;
};

// What the next fetches do (a control).
enum class RemoteConfigFetchBehaviour
{
    Succeed,
    Fail,
    Throttle,
    Cancel,
    Hang
};

// The remote-configuration service. The "remote" values are a JSON object in a local file: each member is
// a key, its value a string, number, bool or JSON text. Reads give the activated remote value, else the
// in-app default, else an empty value. Answers arrive on a later frame, on the main thread.
class RemoteConfigService
{
public:
    static RemoteConfigService& Instance();

    void SetDefaults(std::map<std::string, std::string> _defaults, std::function<void()> _onDone);
    // A successful fetch younger than _cacheAge is answered from the cache without reading the values again.
    void Fetch(TimeSpan _cacheAge, std::function<void(RemoteConfigFetchTask)> _onDone);
    const RemoteConfigFetchInfo& LastFetch() const { return lastFetch; }
    // Makes the fetched values the ones read; answers whether anything changed.
    void Activate(std::function<void(bool)> _onDone);
    RemoteConfigValue GetValue(const std::string& _key) const;

    // Controls. No file means the service holds no remote values; a missing or broken file fails the fetch.
    void SetRemoteFile(std::filesystem::path _file);
    void SetFetchBehaviour(RemoteConfigFetchBehaviour _behaviour);

    std::vector<std::string> Calls() const { return calls.Entries(); }
    void Reset();

private:
    std::optional<std::map<std::string, std::string>> ReadRemoteFile() const;
    void Finish(RemoteConfigFetchTask _task, RemoteConfigFetchInfo _info,
                std::function<void(RemoteConfigFetchTask)> _onDone);

    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool fetchedWaiting = false;
    std::optional<DateTime> lastSuccess;
    RemoteConfigFetchInfo lastFetch;
    std::filesystem::path remoteFile;
    RemoteConfigFetchBehaviour behaviour = RemoteConfigFetchBehaviour::Succeed;
    CallLog calls;
    ReplyChannel replies;
};

} // namespace engine
