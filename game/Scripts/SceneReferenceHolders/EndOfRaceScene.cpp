/*
 * Publishes the latest EndOfRaceScene through Instance, so its reflected spawn transform can be
 * reached without a scene search. The destructor and the reset hook clear the pointer.
 */
#include "game/Scripts/SceneReferenceHolders/EndOfRaceScene.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<EndOfRaceScene> registration("EndOfRaceScene");

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { EndOfRaceScene::Instance = nullptr; }), true);
} // namespace

EndOfRaceScene* EndOfRaceScene::Instance = nullptr;

EndOfRaceScene::~EndOfRaceScene()
{
    // Compared first, so a late destruction cannot clear an instance that woke afterwards.
    if (Instance == this)
        Instance = nullptr;
}

void EndOfRaceScene::Reflect(engine::Fields& _fields)
{
    _fields.Field("carSpawnPoint", carSpawnPoint);
}

void EndOfRaceScene::Awake()
{
    Instance = this;
}
