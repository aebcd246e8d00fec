/*
 * Schedules an environment lighting update whenever the active scene changes.
 * ListenForSceneChanges registers one callback, which goes through Instance and so creates the
 * persistent host if needed; UpdateLighting then starts a coroutine that waits two frames before
 * refreshing the environment. The instance handle and the listener id are function-local statics
 * shared by these steps and cleared by the engine's reset hook.
 */
#include "game/Scripts/Rendering/LightingRestorer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/RenderSettings.h"

namespace
{
const engine::ComponentRegistration<LightingRestorer> registration("LightingRestorer");

engine::Handle<LightingRestorer>& InstanceHandle()
{
    static engine::Handle<LightingRestorer> instance;
    return instance;
}

int& ListenerId()
{
    // -1 means that no listener is registered.
    static int id = -1;
    return id;
}

[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook(
         []
         {
             InstanceHandle().Reset();
             if (ListenerId() >= 0)
                 engine::SceneManager::activeSceneChanged.Remove(ListenerId());
             // The id is forgotten only after the removal, which needs it; a later
             // ListenForSceneChanges can then register again.
             ListenerId() = -1;
         }),
     true);
} // namespace

LightingRestorer* LightingRestorer::Instance()
{
    if (LightingRestorer* existing = InstanceHandle().Get())
        return existing;
    engine::GameObject* host = engine::GameObject::Create("LightinRestorer");
    engine::DontDestroyOnLoad(host);
    auto* made = host->AddComponent<LightingRestorer>();
    InstanceHandle() = engine::Handle<LightingRestorer>(made);
    return made;
}

void LightingRestorer::ListenForSceneChanges()
{
    // A second registration would run the update twice for each scene change.
    if (ListenerId() >= 0)
        return;
    ListenerId() = engine::SceneManager::activeSceneChanged.Add([](engine::Scene, engine::Scene)
                                                                { Instance()->UpdateLighting(); });
}

void LightingRestorer::UpdateLighting()
{
    StartCoroutine(RefreshLighting());
}

engine::Coroutine LightingRestorer::RefreshLighting()
{
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    engine::RenderSettings::UpdateEnvironment();
}
