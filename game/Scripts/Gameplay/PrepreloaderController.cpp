#include "game/Scripts/Gameplay/PrepreloaderController.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Rendering/LightingRestorer.h"

namespace
{
const engine::ComponentRegistration<PrepreloaderController> registration("PrepreloaderController");
} // namespace

void PrepreloaderController::Start()
{
    // The first scene stands: from here on every change of the active scene re-lights it.
    LightingRestorer::ListenForSceneChanges();
    StartCoroutine(Run());
}

engine::Coroutine PrepreloaderController::Run()
{
    // Logged before the service is ready, so it waits in the wrapper's queue.
    QMFirebaseManager::Analytics().LogEvent("Preloader", "value", "PrePreloaderStart");
    QMFirebaseManager::Create(&QMRemoteConfigData::Instance());
    float waited = 0.0f;
    while (!QMFirebaseManager::SetUp() && waited < MaxWaitSeconds)
    {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    engine::SceneManager::LoadSceneAsync(static_cast<int>(BuildScenes::Preloader),
                                         engine::LoadSceneMode::Single);
}
