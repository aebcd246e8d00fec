/*
 * Serves two device facts from static state: thermal callbacks go to one platform component, found
 * through a handle or made on demand, and the build check is worked out once and kept in two
 * flags. An engine reset clears the handle and both flags, so the next use starts afresh.
 */
#include "game/PluginInterface/NativeUtils/QMNativeUtilsManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "game/PluginInterface/NativeUtils/QMNativeUtilsAndroid.h"

bool QMNativeUtilsManager::isInHouseDevBuildLoaded = false;
bool QMNativeUtilsManager::isInHouseDevBuild = false;

namespace
{
engine::Handle<QMNativeUtilsAndroid>& PlatformHandle()
{
    // A function-local static is constructed at the first call, so its use does not depend on the
    // initialisation order of source files.
    static engine::Handle<QMNativeUtilsAndroid> platform;
    return platform;
}

QMNativeUtilsAndroid* Platform()
{
    if (QMNativeUtilsAndroid* existing = PlatformHandle().Get())
        return existing;
    engine::GameObject* host = engine::GameObject::Create("QMNativeUtilsManager");
    engine::DontDestroyOnLoad(host);
    auto* made = host->AddComponent<QMNativeUtilsAndroid>();
    PlatformHandle() = engine::Handle<QMNativeUtilsAndroid>(made);
    return made;
}

// The comma expression gives the hook call a value, which lets it run as part of static
// initialisation.
[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       PlatformHandle().Reset();
                                                       QMNativeUtilsManager::isInHouseDevBuildLoaded = false;
                                                       QMNativeUtilsManager::isInHouseDevBuild = false;
                                                   }),
                                               true);
} // namespace

void QMNativeUtilsManager::RegisterForThermalStateNotifications(std::function<void(ThermalState)> _callback)
{
    // An empty callback is dropped before Platform() is reached, so it does not create the object.
    if (_callback)
        Platform()->AddThermalStateCallback(std::move(_callback));
}

bool QMNativeUtilsManager::IsInHouseDevBuild()
{
    if (!isInHouseDevBuildLoaded)
    {
        if (engine::Application::isEditor())
            isInHouseDevBuild = true;
        else
        {
            const std::string version = QMNativeUtilsAndroid::VersionText();
            // "1.4a" gives true and "1.4" gives false; the empty test comes first because back()
            // on an empty string is undefined.
            isInHouseDevBuild = !version.empty() && version.back() == 'a';
        }
        isInHouseDevBuildLoaded = true;
    }
    return isInHouseDevBuild;
}
