#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/PluginInterface/NativeUtils/ThermalState.h"

// The platform side of the native utilities: hears the device's thermal changes (on the main thread)
// and passes each one to every registered callback, in registration order.
class QMNativeUtilsAndroid : public engine::Behaviour
{
public:
    void AddThermalStateCallback(std::function<void(ThermalState)> _callback);
    // The application's version text as the platform gives it.
    static std::string VersionText();

    engine::Event<ThermalState> thermalStateCallback;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int serviceCallback = -1;
};
