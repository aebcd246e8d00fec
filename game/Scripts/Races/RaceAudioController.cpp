/*
 * Publishes the scene's controller through a static pointer and binds its clips by reflection.
 * Instance is set in Awake, so it can't be used earlier, and is cleared on destruction or engine
 * reset.
 */
#include "game/Scripts/Races/RaceAudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
engine::ComponentRegistration<RaceAudioController> registration("RaceAudioController");

// The comma expression turns the hook's registration into a static initialiser, so it runs before
// any controller exists.
[[maybe_unused]] const bool resetHooked =
    (engine::Engine::AddResetHook([] { RaceAudioController::Instance = nullptr; }), true);
} // namespace

void RaceAudioController::Reflect(engine::Fields& _fields)
{
    _fields.Field("switchGearAudioClip", switchGearAudioClip);
    _fields.Field("nitroAudioClip", nitroAudioClip);
    _fields.Field("wheelSpinAudioClip", wheelSpinAudioClip);
    _fields.Field("dumpValveAudioClip", dumpValveAudioClip);
    _fields.Field("speedUpAudioClip", speedUpAudioClip);
    _fields.Field("engineHumClip", engineHumClip);
    _fields.Field("engineRevClip", engineRevClip);
    _fields.Field("engineStartClip", engineStartClip);
}

void RaceAudioController::Awake()
{
    Instance = this;
}

void RaceAudioController::OnDestroy()
{
    // A newer controller may already have taken Instance over; the old one must not clear it.
    if (Instance == this)
        Instance = nullptr;
}
