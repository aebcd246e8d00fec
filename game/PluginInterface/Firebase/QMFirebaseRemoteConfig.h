#pragma once
#include <string>

#include "engine/core/TimeSpan.h"
#include "game/PluginInterface/Firebase/QMFirebaseInterface.h"

class RemoteConfigDataFile;

// The remote-configuration reader inside the analytics wrapper: registers the game's defaults, fetches
// and activates the remote values once, and answers every read (the built-in default until the wrapper
// is set up).
class QMFirebaseInterface::QMFirebaseRemoteConfig
{
public:
    // Runs inside the wrapper's set-up.
    void Start();

    // A new value for each read; nothing is cached here.
    RemoteConfigDataFile GetValue(int _index) const;
    // A built-in default's text read as every kind ("1" is 1 and 1.0 but not true).
    static RemoteConfigDataFile FromDefault(const std::string& _text);

    // The game's remote keys and defaults, given to QMFirebaseManager::Create.
    QMRemoteConfigDataBase* DataInstance = nullptr;
    // True after the first successful activation.
    bool HasFetched = false;
    engine::TimeSpan CacheExpiration;
};
