/*
 * Passes custom keys straight to the analytics service, with no queue or readiness check of its
 * own, so a key set early is not held back as an event is.
 */
#include "game/PluginInterface/Firebase/QMFirebaseCrashReporting.h"

#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"

void QMFirebaseInterface::QMFirebaseCrashReporting::Start()
{
    QMFirebaseManager::VerboseLog("QMFirebaseManager:: CrashReporting: Create");
}

void QMFirebaseInterface::QMFirebaseCrashReporting::SetCustomKey(const std::string& _key,
                                                                 const std::string& _value)
{
    engine::AnalyticsService::Instance().SetCrashKey(_key, _value);
}
