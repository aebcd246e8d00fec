#pragma once
#include <string>

#include "game/PluginInterface/Firebase/QMFirebaseInterface.h"

class QMRemoteConfigDataBase;

// The game's door to analytics, crash reporting and remote configuration. The service object is made
// on first touch, as a persistent scene object named "QMFirebaseManager".
class QMFirebaseManager
{
public:
    static constexpr const char* UniqueRefIdKey = "QMFirebaseUniqueRefId";
    static constexpr const char* LastHardwareEventKey = "QMFirebaseLastHardwareEvent";

    QMFirebaseManager() = delete;

    // Called once at start-up with the game's remote keys and defaults; starts the service.
    static void Create(QMRemoteConfigDataBase* _data);
    // Creation needs the remote-configuration data: always throws std::logic_error.
    [[noreturn]] static void Create();

    static bool SetUp();
    static QMFirebaseInterface::QMFirebaseAnalytics& Analytics();
    static QMFirebaseInterface::QMFirebaseRemoteConfig& RemoteConfig();
    static QMFirebaseInterface& Service();

    // The installation's 32-character reference id, made once and kept in the preference store.
    static std::string GetUniqueReferenceId();

    // Writes a diagnostic line when the settings ask for verbose logging.
    static void VerboseLog(const std::string& _message);
};
