#pragma once

#include "engine/core/Behaviour.h"
#include "game/PluginInterface/NativeUtils/ThermalState.h"
#include "game/Scripts/Rendering/RequiredFrameSpeed.h"

// Paces the engine to what the showing screen needs: each screen (and the race) asks for a speed level,
// any touch gives two seconds of full speed, and a hot device has its fast levels capped. The scene root
// calls OnAwake at start-up, OnStart before the first frame and OnUpdate every frame.
class RenderingManager : public engine::Behaviour
{
public:
    static RenderingManager* Instance;

    // Seconds of full speed after the last frame with a touch.
    static constexpr float TouchBoostSeconds = 2.0f;

    void OnAwake();
    void OnStart();
    void OnUpdate();

    // Remembered, and applied at once unless a touch boost runs (then when it ends).
    void RequestNewFrameSpeed(RequiredFrameSpeed _level);
    void OnThermalStateChanged(ThermalState _newState);

    ThermalState currentState = ThermalState::Normal;
    RequiredFrameSpeed prevRequestedSpeed = RequiredFrameSpeed::Maximum;
    float maxRenderTimer = 0.0f;

protected:
    void OnDestroy() override;

private:
    void OverrideFrameSpeed(RequiredFrameSpeed _level);
    static bool IsHot(ThermalState _state);
    static void ApplyThermalCap();
    static void Apply(int _renderInterval, int _frameRate);
};
