#pragma once
#include <deque>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class QMRemoteConfigDataBase;

// The one persistent object behind the analytics, crash-reporting and remote-configuration wrapper.
// Its three service objects exist from creation, so events can be queued before the service starts.
class QMFirebaseInterface : public engine::Behaviour
{
public:
    class QMFirebaseAnalytics;
    class QMFirebaseCrashReporting;
    class QMFirebaseRemoteConfig;

    QMFirebaseInterface();
    ~QMFirebaseInterface() override;

    // Null until the wrapper first makes the object, and again once it is destroyed.
    static QMFirebaseInterface* Instance();
    static void SetInstance(QMFirebaseInterface* _instance);

    // The service reported ready; never reverts.
    bool SetUp() const { return setUp; }
    QMFirebaseAnalytics& Analytics() { return *analytics; }
    QMFirebaseCrashReporting& CrashReporting() { return *crashReporting; }
    QMFirebaseRemoteConfig& RemoteConfig() { return *remoteConfig; }

    // Sets the service's log level and asks it to check its dependencies; the answer finishes set-up.
    void StartService(QMRemoteConfigDataBase* _data);

    // Run once, in order, when the service is ready.
    std::deque<std::function<void()>> delayedActions;

private:
    void FinishSetUp();

    bool setUp = false;
    std::unique_ptr<QMFirebaseAnalytics> analytics;
    std::unique_ptr<QMFirebaseCrashReporting> crashReporting;
    std::unique_ptr<QMFirebaseRemoteConfig> remoteConfig;
};
