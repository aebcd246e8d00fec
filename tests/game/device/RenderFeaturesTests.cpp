/*
 * Covers three rendering helpers whose work is spread over frames: the post-processing controller,
 * the reflection probe updater and the lighting restorer. Each test triggers the work, then steps
 * to just before and just after the expected frame, or counts runs over a longer stretch. The
 * exact step counts are therefore part of what is being checked.
 */
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/ReflectionProbe.h"
#include "engine/world/RenderSettings.h"
#include "game/Scripts/Rendering/LightingRestorer.h"
#include "game/Scripts/Rendering/PostProcessingController.h"
#include "game/Scripts/Rendering/ReflectionProbeUpdater.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
using RenderFeaturesTest = DeviceFixture;

TEST_F(RenderFeaturesTest, ASecondPostProcessingControllerRemovesItself)
{
    auto* first = engine::GameObject::Create("Post")->AddComponent<PostProcessingController>();
    // A handle is used because this component is expected to be destroyed; after that it tests
    // false.
    engine::Handle<PostProcessingController> second(
        engine::GameObject::Create("Post2")->AddComponent<PostProcessingController>());
    Step();
    EXPECT_EQ(PostProcessingController::Instance, first);
    EXPECT_FALSE(second);

    first->SetChromaticAberrationEnabled();
    first->SetChromaticAberrationEnabled();
    // A second request while the first is still running must not start another coroutine. The one
    // that runs is finished two frames later.
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(first), 1);
    Step(2);
    EXPECT_EQ(engine::CoroutineScheduler::RunningCount(first), 0);
}

TEST_F(RenderFeaturesTest, AProbeRendersOnTheThirdFrameAfterEachEnable)
{
    engine::GameObject* go = engine::GameObject::Create("Probe");
    // The object stays inactive while its parts are added, so the updater is first enabled with
    // the probe already beside it.
    go->SetActive(false);
    auto* probe = go->AddComponent<engine::ReflectionProbe>();
    auto* updater = go->AddComponent<ReflectionProbeUpdater>();
    updater->logWhenRenderOccurs = true;
    go->SetActive(true);
    Step(2);
    EXPECT_EQ(probe->renderCount(), 0);
    Step(1);
    EXPECT_EQ(probe->renderCount(), 1);
    EXPECT_TRUE(engine::Debug::HistoryContains("Rendering reflection probe with id: 1"));
    // Without looping, one enable gives one render however many frames follow. Switching the
    // object off and on starts the three-frame wait again.
    Step(10);
    EXPECT_EQ(probe->renderCount(), 1);

    go->SetActive(false);
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(probe->renderCount(), 2);
}

TEST_F(RenderFeaturesTest, ALoopingProbeRendersEveryFourthFrameAndANullProbeIsAnError)
{
    engine::GameObject* go = engine::GameObject::Create("Probe");
    go->SetActive(false);
    auto* probe = go->AddComponent<engine::ReflectionProbe>();
    go->AddComponent<ReflectionProbeUpdater>()->loopUpdate = true;
    go->SetActive(true);
    // The first render comes on frame 3 and the next ones on frames 7, 11 and 15, which makes four
    // in 15 frames.
    Step(3 + 4 * 3);
    EXPECT_EQ(probe->renderCount(), 4);

    engine::GameObject* bare = engine::GameObject::Create("NoProbe");
    bare->AddComponent<ReflectionProbeUpdater>();
    Step(3);
    EXPECT_TRUE(engine::Debug::HistoryContains("Cannot update a null reflection probe!"));
}

TEST_F(RenderFeaturesTest, AnActiveSceneChangeRecomputesTheLightingTwoFramesLater)
{
    LightingRestorer::ListenForSceneChanges();
    // The update count is compared with its value before the event, so earlier updates do not
    // matter.
    const int before = engine::RenderSettings::environmentUpdateCount();
    // The event is raised by hand with two empty scenes, since the change itself is enough to
    // start the restorer.
    engine::SceneManager::activeSceneChanged.Invoke(engine::Scene{}, engine::Scene{});
    Step(1);
    EXPECT_EQ(engine::RenderSettings::environmentUpdateCount(), before);
    Step(1);
    EXPECT_EQ(engine::RenderSettings::environmentUpdateCount(), before + 1);
    // The lookup needs the object's name exactly as spelt here. The object must be persistent to
    // survive the scene changes it listens for.
    EXPECT_TRUE(engine::GameObject::Find("LightinRestorer")->persistent());
}
} // namespace
