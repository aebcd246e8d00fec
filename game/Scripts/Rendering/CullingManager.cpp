/*
 * Drives the track's culling triggers from the player's position. Awake places the listed boxes in
 * the world and fires the first one without a position test; Update then hands the player's world
 * position to the triggers on every third call, and each trigger decides for itself whether to
 * fire. The shared Instance is set in Awake and cleared by the destructor or the engine's reset
 * hook.
 */
#include "game/Scripts/Rendering/CullingManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Rendering/CullingTrigger.h"

namespace
{
const engine::ComponentRegistration<CullingManager> registration("CullingManager");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { CullingManager::Instance = nullptr; }), true);

// Testing every frame is not needed for boxes long enough for the car's top speed over three frames.
constexpr int FramesBetweenTests = 3;
} // namespace

CullingManager* CullingManager::Instance = nullptr;

CullingManager::~CullingManager()
{
    // Leaves Instance alone when another manager has already taken it over.
    if (Instance == this)
        Instance = nullptr;
}

void CullingManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("triggers", triggers);
    _fields.Field("driveCam", driveCam);
    _fields.Field("driveForwardCam", driveForwardCam);
}

void CullingManager::Awake()
{
    Instance = this;
    // Boxes must be in world space before the first Test; empty slots in the list are skipped.
    for (CullingTrigger* trigger : triggers)
        if (trigger)
            trigger->ComputeWorldBounds();
    // The first box holds the scene's starting state.
    if (triggers.empty() || !triggers.front())
    {
        engine::Debug::LogWarning(
            "CullingManager: the track has no first culling trigger; its scenery stays as loaded");
        return;
    }
    triggers.front()->Fire();
}

void CullingManager::Update()
{
    // The count rises before the check, so calls 3, 6, 9 and so on get through.
    if (++frameCount % FramesBetweenTests != 0)
        return;
    const RaceGameplayManager* race = RaceGameplayManager::Instance;
    if (race && race->hasPlayerFinished)
        return;
    carPosition = PlayerWorldPosition();
    for (CullingTrigger* trigger : triggers)
        if (trigger)
            trigger->Test(carPosition);
}

engine::Vector3 CullingManager::PlayerWorldPosition()
{
    const RaceGameplayManager* race = RaceGameplayManager::Instance;
    // Without a race, a controller or a parent, the stored position is returned unconverted.
    if (race && race->playerController)
        if (const engine::Transform* parent = race->playerController->transform()->parent())
            return parent->TransformPoint(TempData::playerPosition);
    return TempData::playerPosition;
}
