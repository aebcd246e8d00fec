/*
 * Relays thermal changes from the engine's native service to the callbacks added here. Awake
 * subscribes to the service and OnDestroy ends that subscription through the id kept in between.
 */
#include "game/PluginInterface/NativeUtils/QMNativeUtilsAndroid.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "engine/services/NativeUtilsService.h"

namespace
{
const engine::ComponentRegistration<QMNativeUtilsAndroid> registration("QMNativeUtilsAndroid");
}

void QMNativeUtilsAndroid::AddThermalStateCallback(std::function<void(ThermalState)> _callback)
{
    thermalStateCallback.Add(std::move(_callback));
}

std::string QMNativeUtilsAndroid::VersionText()
{
    return engine::NativeUtilsService::Instance().VersionText();
}

void QMNativeUtilsAndroid::Awake()
{
    // The cast carries the number over unchanged, so both enums have to number their states alike.
    serviceCallback = engine::NativeUtilsService::Instance().AddThermalCallback(
        [this](engine::ThermalState _state)
        { thermalStateCallback.Invoke(static_cast<ThermalState>(_state)); });
}

void QMNativeUtilsAndroid::OnDestroy()
{
    // The subscribed lambda holds this object's pointer, so it must not outlive the object; -1
    // means no subscription.
    if (serviceCallback >= 0)
        engine::NativeUtilsService::Instance().RemoveThermalCallback(serviceCallback);
    serviceCallback = -1;
}
