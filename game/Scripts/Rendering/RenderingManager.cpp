/*
 * Sets the engine's target frame rate and render interval from three inputs: the requested speed,
 * recent touches and the device's thermal state. A request is remembered in prevRequestedSpeed and
 * applied at once unless a touch boost is running, in which case OnUpdate applies it when
 * maxRenderTimer runs out. OverrideFrameSpeed turns a level into numbers, using currentState to
 * decide whether the heat cap replaces the fast levels, and the chosen numbers reach the engine
 * through Apply.
 */
#include "game/Scripts/Rendering/RenderingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/NativeUtils/QMNativeUtilsManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
const engine::ComponentRegistration<RenderingManager> registration("RenderingManager");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { RenderingManager::Instance = nullptr; }), true);
} // namespace

RenderingManager* RenderingManager::Instance = nullptr;

void RenderingManager::OnAwake()
{
    Instance = this;
}

void RenderingManager::OnStart()
{
    // The callback holds a handle rather than the bare pointer, so a notification arriving after
    // the manager is destroyed finds null and does nothing.
    engine::Handle<RenderingManager> self(this);
    QMNativeUtilsManager::RegisterForThermalStateNotifications(
        [self](ThermalState _state)
        {
            if (RenderingManager* manager = self.Get())
                manager->OnThermalStateChanged(_state);
        });
}

void RenderingManager::OnUpdate()
{
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 0)
    {
        // A held touch restarts the timer on every update, so the boost is counted from the last
        // touched frame.
        maxRenderTimer = TouchBoostSeconds;
        OverrideFrameSpeed(RequiredFrameSpeed::Maximum);
        return;
    }
    if (maxRenderTimer > 0.0f)
    {
        maxRenderTimer -= TempData::deltaTime;
        // Runs once, on the update where the timer reaches zero, and returns to the latest
        // request, including one made during the boost.
        if (maxRenderTimer <= 0.0f)
            OverrideFrameSpeed(prevRequestedSpeed);
    }
}

void RenderingManager::RequestNewFrameSpeed(RequiredFrameSpeed _level)
{
    prevRequestedSpeed = _level;
    if (maxRenderTimer <= 0.0f)
        OverrideFrameSpeed(_level);
}

void RenderingManager::OnThermalStateChanged(ThermalState _newState)
{
    if (IsHot(_newState))
    {
        // Only the fast levels are capped: a slow screen stays as slow as it asked to be.
        const bool slowLevel =
            prevRequestedSpeed == RequiredFrameSpeed::Low || prevRequestedSpeed == RequiredFrameSpeed::Single;
        // A touch boost lifts even a slow screen to full speed, so it is capped as well.
        if (!slowLevel || maxRenderTimer > 0.0f)
            ApplyThermalCap();
    }
    else
        Apply(1, QualityManager::TargetFrameRate());
    engine::Debug::Log(engine::TextFormat::Format(
        "RenderingManager.OnThermalStateChanged. NewState = {0}. RenderInterval = {1}",
        engine::EnumToString(_newState), engine::Time::renderFrameInterval()));
    // Kept so that later OverrideFrameSpeed calls know whether to apply the cap.
    currentState = _newState;
}

void RenderingManager::OverrideFrameSpeed(RequiredFrameSpeed _level)
{
    switch (_level)
    {
    case RequiredFrameSpeed::Maximum:
        if (IsHot(currentState))
            ApplyThermalCap();
        else
            Apply(1, QualityManager::TargetFrameRate());
        break;
    case RequiredFrameSpeed::Mid:
        if (IsHot(currentState))
            ApplyThermalCap();
        else
        {
            int interval = 1;
            const int rate = QualityManager::TargetFrameRateWithRender(interval);
            Apply(interval, rate);
        }
        break;
    // Heat is not checked here, since 15 is already below either cap.
    case RequiredFrameSpeed::Low:
        Apply(1, 15);
        break;
    case RequiredFrameSpeed::Single:
        // 16 frames a second with one in eight drawn gives about two pictures a second.
        Apply(8, 16);
        break;
    }
}

bool RenderingManager::IsHot(ThermalState _state)
{
    return _state == ThermalState::Serious || _state == ThermalState::Critical;
}

void RenderingManager::ApplyThermalCap()
{
    const GraphicalQuality profile = QualityManager::DeviceQuality();
    // An Unknown profile is not counted as modest and gets 40, like Flapship.
    const bool modest = profile == GraphicalQuality::Low || profile == GraphicalQuality::Medium;
    Apply(1, modest ? 30 : 40);
}

void RenderingManager::Apply(int _renderInterval, int _frameRate)
{
    engine::Time::SetRenderFrameInterval(_renderInterval);
    engine::Time::SetTargetFrameRate(_frameRate);
}

void RenderingManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
