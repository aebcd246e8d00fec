/*
 * Forwards the game's calls to the one QMFirebaseInterface, which Service finds or creates, and
 * holds two helpers the services share: the stored reference id and the verbose log. Create has to
 * be called for the service to start; the accessors alone only make the object.
 */
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseData.h"
#include "game/PluginInterface/Firebase/QMFirebaseRemoteConfig.h"

void QMFirebaseManager::Create(QMRemoteConfigDataBase* _data)
{
    Service().StartService(_data);
}

void QMFirebaseManager::Create()
{
    throw std::logic_error("QMFirebaseManager:: Manager: You are calling Create without passing in "
                           "QMRemoteConfigDataBase instance. Creation cancelled.");
}

bool QMFirebaseManager::SetUp()
{
    return Service().SetUp();
}
QMFirebaseInterface::QMFirebaseAnalytics& QMFirebaseManager::Analytics()
{
    return Service().Analytics();
}
QMFirebaseInterface::QMFirebaseRemoteConfig& QMFirebaseManager::RemoteConfig()
{
    return Service().RemoteConfig();
}

// SetUp, Analytics and RemoteConfig all come through here, so even asking whether set-up is done
// creates the object.
QMFirebaseInterface& QMFirebaseManager::Service()
{
    if (QMFirebaseInterface* existing = QMFirebaseInterface::Instance())
        return *existing;
    engine::GameObject* host = engine::GameObject::Create("QMFirebaseManager");
    engine::DontDestroyOnLoad(host);
    auto* service = host->AddComponent<QMFirebaseInterface>();
    // Without this the next call would find no instance and build a second host object.
    QMFirebaseInterface::SetInstance(service);
    return *service;
}

std::string QMFirebaseManager::GetUniqueReferenceId()
{
    using engine::PreferenceStore;
    // A value of another kind or an empty text counts as no id and is replaced below.
    if (PreferenceStore::KindOf(UniqueRefIdKey) == PreferenceStore::Kind::String)
    {
        std::string stored = PreferenceStore::GetString(UniqueRefIdKey, "");
        if (!stored.empty())
            return stored;
    }
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // Relies on Range leaving out its upper bound: the alphabet has 36 characters, so the last
    // valid index is 35.
    for (int i = 0; i < 32; ++i)
        id += alphabet[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(alphabet.size())))];
    PreferenceStore::SetString(UniqueRefIdKey, id);
    return id;
}

void QMFirebaseManager::VerboseLog(const std::string& _message)
{
    if (QMFirebaseData::Load().verboseLogging)
        engine::Debug::Log(_message);
}
