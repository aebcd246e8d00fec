/*
 * Supplies configuration values by index, from the service once set-up is done and from the game's
 * own defaults before that. Start runs a chain of callbacks, each step beginning when the one
 * before reports back: set the defaults, fetch, activate, then reload the game's data on the main
 * thread. DataInstance links the two halves, giving the keys and defaults and receiving the
 * reload; StartService assigns it before Start runs.
 */
#include "game/PluginInterface/Firebase/QMFirebaseRemoteConfig.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TextFormat.h"
#include "engine/services/RemoteConfigService.h"
#include "game/PluginInterface/Firebase/QMFirebaseData.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/QMRemoteConfigDataBase.h"
#include "game/PluginInterface/RemoteConfigDataFile.h"

namespace
{
constexpr double CachedFetchHours = 12.0;

RemoteConfigDataFile FromService(const engine::RemoteConfigValue& _value)
{
    RemoteConfigDataFile file;
    file.BooleanValue = _value.BooleanValue();
    file.DoubleValue = _value.DoubleValue();
    file.LongValue = _value.LongValue();
    file.StringValue = _value.StringValue();
    // Removes double quotes everywhere, not just around the text: a"b becomes ab. The bool and
    // number fields come from the service's own conversions and are not affected. FromDefault
    // leaves quotes in place.
    file.StringValue.erase(std::remove(file.StringValue.begin(), file.StringValue.end(), '"'),
                           file.StringValue.end());
    return file;
}
} // namespace

// Tries the text as each kind and ignores which attempts fail, since a mismatch is normal: "2.5"
// reads as a double but not as an integer. The caller picks the field it expects.
RemoteConfigDataFile QMFirebaseInterface::QMFirebaseRemoteConfig::FromDefault(const std::string& _text)
{
    RemoteConfigDataFile file;
    file.StringValue = _text;
    engine::TextFormat::TryParseBool(_text, file.BooleanValue);
    engine::TextFormat::TryParseDouble(_text, file.DoubleValue);
    engine::TextFormat::TryParseInt64(_text, file.LongValue);
    return file;
}

void QMFirebaseInterface::QMFirebaseRemoteConfig::Start()
{
    // Without data there are no defaults to set and nothing to reload, so no fetch is made.
    if (DataInstance == nullptr)
        return;
    auto& service = engine::RemoteConfigService::Instance();
    // The fetch is started from the callback so that the defaults are in place before remote
    // values can arrive.
    service.SetDefaults(
        DataInstance->ConfigDefaults(),
        [this]
        {
            // Zero accepts no cached values; otherwise values fetched within the last 12 hours
            // will do.
            CacheExpiration = QMFirebaseData::Load().instantFetchConfig
                                  ? engine::TimeSpan::Zero()
                                  : engine::TimeSpan::FromHours(CachedFetchHours);
            engine::RemoteConfigService::Instance().Fetch(
                CacheExpiration,
                [this](engine::RemoteConfigFetchTask _task)
                {
                    switch (_task)
                    {
                    case engine::RemoteConfigFetchTask::Cancelled:
                        QMFirebaseManager::VerboseLog("QMFirebaseManager:: RemoteConfig: Fetch canceled.");
                        break;
                    case engine::RemoteConfigFetchTask::Faulted:
                        QMFirebaseManager::VerboseLog(
                            "QMFirebaseManager:: RemoteConfig: Fetch encountered an error.");
                        break;
                    case engine::RemoteConfigFetchTask::Completed:
                        QMFirebaseManager::VerboseLog(
                            "QMFirebaseManager:: RemoteConfig: Fetch completed successfully!");
                        break;
                    }
                    // The task's outcome above is only logged. What happens next depends on the
                    // status the service keeps for its last fetch, and only Success activates the
                    // new values.
                    auto& remote = engine::RemoteConfigService::Instance();
                    const engine::RemoteConfigFetchInfo& info = remote.LastFetch();
                    switch (info.status)
                    {
                    case engine::RemoteConfigFetchStatus::Success:
                        remote.Activate(
                            [this](bool)
                            {
                                // ReloadData changes the game's data, so it is left to the main
                                // thread. DataInstance is tested when the queued call runs, as it
                                // may have changed by then.
                                engine::MainThreadQueue::Enqueue(
                                    [this]
                                    {
                                        if (DataInstance != nullptr)
                                            DataInstance->ReloadData();
                                    });
                                // Set without waiting for the queued reload, so true does not mean
                                // that ReloadData has run.
                                HasFetched = true;
                            });
                        break;
                    case engine::RemoteConfigFetchStatus::Pending:
                        engine::Debug::Log(
                            "QMFirebaseManager:: RemoteConfig: Latest Fetch call still pending.");
                        break;
                    case engine::RemoteConfigFetchStatus::Failure:
                        if (info.reason == engine::RemoteConfigFailureReason::Throttled)
                            engine::Debug::Log(engine::TextFormat::Format(
                                "QMFirebaseManager:: RemoteConfig: Fetch throttled until {0}",
                                info.throttledEnd));
                        else
                            engine::Debug::Log(
                                "QMFirebaseManager:: RemoteConfig: Fetch failed for unknown reason");
                        break;
                    case engine::RemoteConfigFetchStatus::NoFetchYet:
                        break;
                    }
                });
        });
}

// Missing data, an unknown index or a key without a default gives a default-built
// RemoteConfigDataFile, not an exception; only the unknown index is logged as an error.
RemoteConfigDataFile QMFirebaseInterface::QMFirebaseRemoteConfig::GetValue(int _index) const
{
    if (DataInstance == nullptr)
        return {};
    const auto key = DataInstance->ConfigKeys().find(_index);
    if (key == DataInstance->ConfigKeys().end())
    {
        engine::Debug::LogError("QMFirebaseManager:: RemoteConfig: no key for index " +
                                std::to_string(_index));
        return {};
    }
    // The test is for set-up and not for HasFetched, so the service may be asked before a fetch
    // has finished.
    if (QMFirebaseManager::SetUp())
        return FromService(engine::RemoteConfigService::Instance().GetValue(key->second));
    // Kept in a local so that the iterator from find stays valid and is compared with the end of
    // the same map.
    const std::map<std::string, std::string> defaults = DataInstance->ConfigDefaults();
    const auto value = defaults.find(key->second);
    return value != defaults.end() ? FromDefault(value->second) : RemoteConfigDataFile{};
}
