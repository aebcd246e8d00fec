#pragma once
#include <functional>

#include "game/PluginInterface/NativeUtils/ThermalState.h"

// The game's door to the device facts the engine does not give: thermal-state changes and whether this
// is one of our in-house development builds. The platform object is made on first use and kept across
// scene loads.
class QMNativeUtilsManager
{
public:
    QMNativeUtilsManager() = delete;

    // The callback runs on the main thread with every new thermal state.
    static void RegisterForThermalStateNotifications(std::function<void(ThermalState)> _callback);
    // In-house builds carry a version text ending in "a". Worked out once per run.
    static bool IsInHouseDevBuild();

    static bool isInHouseDevBuildLoaded;
    static bool isInHouseDevBuild;
};
