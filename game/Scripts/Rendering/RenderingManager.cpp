#include "game/Scripts/Rendering/RenderingManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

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

void RenderingManager::OnStart() {}

void RenderingManager::OnUpdate() {}

void RenderingManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
