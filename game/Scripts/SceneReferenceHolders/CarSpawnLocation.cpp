/*
 * Keeps a shared pointer to the CarSpawnLocation that woke last. Awake sets it, and both the
 * destructor and the engine's reset hook clear it.
 */
#include "game/Scripts/SceneReferenceHolders/CarSpawnLocation.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<CarSpawnLocation> registration("CarSpawnLocation");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { CarSpawnLocation::Instance = nullptr; }), true);
} // namespace

CarSpawnLocation* CarSpawnLocation::Instance = nullptr;

CarSpawnLocation::~CarSpawnLocation()
{
    // An older instance destroyed after a newer one woke must leave the newer pointer alone.
    if (Instance == this)
        Instance = nullptr;
}

void CarSpawnLocation::Awake()
{
    Instance = this;
}
