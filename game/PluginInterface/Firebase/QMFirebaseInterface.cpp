/*
 * Keeps the one instance and brings its services up in stages. StartService stores the
 * remote-configuration data, sets the log level and asks for a dependency check; only the answer
 * Available leads on to FinishSetUp. That starts the three service objects, hands out the
 * reference id and runs the delayed actions. Until then setUp stays false and logged events wait
 * in the analytics queue.
 */
#include "game/PluginInterface/Firebase/QMFirebaseInterface.h"

#include "engine/core/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseCrashReporting.h"
#include "game/PluginInterface/Firebase/QMFirebaseData.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Firebase/QMFirebaseRemoteConfig.h"

namespace
{
const engine::ComponentRegistration<QMFirebaseInterface> registration("QMFirebaseInterface");

// A static inside the function is built on first use, so the accessors do not depend on the order
// in which files initialize their globals.
engine::Handle<QMFirebaseInterface>& InstanceHandle()
{
    static engine::Handle<QMFirebaseInterface> instance;
    return instance;
}
} // namespace

QMFirebaseInterface::QMFirebaseInterface()
    : analytics(std::make_unique<QMFirebaseAnalytics>()),
      crashReporting(std::make_unique<QMFirebaseCrashReporting>()),
      remoteConfig(std::make_unique<QMFirebaseRemoteConfig>())
{
}

QMFirebaseInterface::~QMFirebaseInterface() = default;

QMFirebaseInterface* QMFirebaseInterface::Instance()
{
    return InstanceHandle().Get();
}
void QMFirebaseInterface::SetInstance(QMFirebaseInterface* _instance)
{
    InstanceHandle() = engine::Handle<QMFirebaseInterface>(_instance);
}

void QMFirebaseInterface::StartService(QMRemoteConfigDataBase* _data)
{
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Manager: Create");
    remoteConfig->DataInstance = _data;
    auto& service = engine::AnalyticsService::Instance();
    service.SetLogLevel(QMFirebaseData::Load().verboseLogging ? engine::AnalyticsLogLevel::Debug
                                                              : engine::AnalyticsLogLevel::Error);
    // The answer may arrive after the object is destroyed, so the callback holds a handle and
    // stops when it yields null.
    engine::Handle<QMFirebaseInterface> self(this);
    service.CheckDependencies(
        [self](engine::AnalyticsDependencyStatus _status)
        {
            QMFirebaseInterface* wrapper = self.Get();
            if (!wrapper)
                return;
            if (_status != engine::AnalyticsDependencyStatus::Available)
            {
                engine::Debug::LogError(
                    std::string("QMFirebaseManager:: Manager: Could not resolve all dependencies: ") +
                    engine::AnalyticsService::StatusName(_status));
                return;
            }
            wrapper->FinishSetUp();
        });
}

void QMFirebaseInterface::FinishSetUp()
{
    // Must come before analytics->Start(), whose replay goes through LogEvent and would queue each
    // event again while this is false.
    setUp = true;
    remoteConfig->Start();
    analytics->Start();
    crashReporting->Start();
    const std::string reference = QMFirebaseManager::GetUniqueReferenceId();
    engine::AnalyticsService::Instance().SetUserProperty("Reference", reference);
    crashReporting->SetCustomKey("Reference", reference);
    while (!delayedActions.empty())
    {
        // Taken off before it runs, so an action may add another, which this same loop then runs.
        // Empty functions are skipped, as calling one throws.
        auto action = std::move(delayedActions.front());
        delayedActions.pop_front();
        if (action)
            action();
    }
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: Manager: Finished Setting Up");
}
