/*
 * Covers the smaller world components: camera projection and the choice of main camera, particle
 * emitters, reflection probes, lights and screenshot requests. The tests set state directly and
 * advance it with Engine::Frame in steps of a tenth of a second. Screenshots are passed to a
 * writer callback, so no image file is involved.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/ReflectionProbe.h"
#include "engine/world/ScreenCapture.h"

namespace
{
using namespace engine;

constexpr double Step = 0.1;

class WorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        // Projection results depend on the screen size; this one puts the centre at (640, 360).
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Engine::ResetAll(); }
};

TEST_F(WorldTest, CameraProjectsBothWaysAndFeedsTouchProjection)
{
    auto* go = GameObject::Create("Cam");
    go->transform()->SetPosition({1, 2, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    // The centre of the screen lies straight ahead.
    Vector3 centre = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4);
    // The top edge at depth d is d * tan(30 degrees) above the centre.
    Vector3 top = cam->ScreenToWorldPoint({640, 720, 10});
    // Half of the 60 degree field of view is 30, and 10 * tan(30) is about 5.77. Screen y grows
    // upwards, so 720 is the top edge.
    EXPECT_NEAR(top.y - 2.0f, 10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 1e-3);
    for (Vector3 p : {Vector3{3, -1, 5}, Vector3{-4, 6, 20}})
    {
        Vector3 s = cam->WorldToScreenPoint(p);
        // The screen point still carries its depth in z, without which the way back would not be
        // unique.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
        EXPECT_NEAR(back.z, p.z, 1e-3);
    }
    // Input is given no camera, so it has to find the only one in the scene by itself.
    Vector3 viaInput = Input::ScreenToWorldPoint({640, 720, 10});
    EXPECT_NEAR(viaInput.y, top.y, 1e-4);
}

TEST_F(WorldTest, MainCameraPrefersTheTaggedLiveOne)
{
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    // Without a tagged camera, any live one serves as the main camera.
    EXPECT_EQ(Camera::main(), other);
    auto* tagged = GameObject::Create("Main");
    tagged->tag = "MainCamera";
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    tagged->SetActive(false);
    // An inactive camera no longer counts, even with the tag.
    EXPECT_EQ(Camera::main(), other);
    EXPECT_TRUE(other->DrawsLayer(8));
    // Clears bit 8 and leaves the other layers on.
    other->cullingMask = ~(1 << 8);
    EXPECT_FALSE(other->DrawsLayer(8));
}

TEST_F(WorldTest, ParticlesPlayStopAndEmitOnGameTime)
{
    auto* go = GameObject::Create("Smoke");
    // The object stays inactive during setup so that playOnAwake is already false when it wakes.
    go->SetActive(false);
    auto* smoke = go->AddComponent<ParticleEmitter>();
    smoke->playOnAwake = false;
    smoke->emissionRate = 10.0f;
    smoke->startLifetime = 1.0f;
    go->SetActive(true);
    Engine::Frame(Step);
    EXPECT_FALSE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 0);

    smoke->Play();
    for (int i = 0; i < 5; ++i)
        Engine::Frame(Step);
    EXPECT_TRUE(smoke->isPlaying());
    // 10 particles a second for 0.5 seconds make 5, give or take one for rounding at the frame
    // edges.
    EXPECT_NEAR(smoke->particleCount(), 5, 1);
    // At time scale 0 the frames still run, but no particle is born or expires.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Engine::Frame(Step);
    EXPECT_NEAR(smoke->particleCount(), 5, 1);
    Time::SetTimeScale(1.0f);

    smoke->Stop();
    EXPECT_FALSE(smoke->isPlaying());
    smoke->Emit(3); // a burst works while stopped
    int afterBurst = smoke->particleCount();
    // Eleven steps are 1.1 seconds, longer than the lifetime of 1, so stopping lets the living
    // particles run out instead of removing them.
    for (int i = 0; i < 11; ++i)
        Engine::Frame(Step);
    // At least 4 were left before the burst of 3.
    EXPECT_GE(afterBurst, 7);
    EXPECT_EQ(smoke->particleCount(), 0);

    smoke->maxParticles = 4;
    // Emit fills up to maxParticles and drops the rest.
    smoke->Emit(10);
    EXPECT_EQ(smoke->particleCount(), 4);
    // With true, Stop also removes the living particles at once.
    smoke->Stop(true);
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(WorldTest, AOnePlayEmitterEndsAfterItsDurationAndLastParticle)
{
    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleEmitter>();
    sparks->looping = false;
    sparks->duration = 0.3f;
    sparks->startLifetime = 0.2f;
    Engine::Frame(Step);
    EXPECT_TRUE(sparks->isPlaying()); // played on awake
    // Emission ends after 0.3 seconds and the last particle at most 0.2 later; nine steps, 0.9
    // seconds, are well past both.
    for (int i = 0; i < 8; ++i)
        Engine::Frame(Step);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(WorldTest, AScriptedProbeRenderFinishesWhenTheFrameIsDrawn)
{
    auto* probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
    EXPECT_EQ(probe->renderCount(), 0);
    // -1 stands for no render and is never reported as finished before one was requested.
    EXPECT_FALSE(probe->IsFinishedRendering(-1));
    int id = probe->RenderProbe();
    EXPECT_FALSE(probe->IsFinishedRendering(id));
    Engine::Frame(Step);
    EXPECT_TRUE(probe->IsFinishedRendering(id));
    int next = probe->RenderProbe();
    EXPECT_GT(next, id);
    // A new request must not make the earlier one unfinished again.
    EXPECT_TRUE(probe->IsFinishedRendering(id));
    EXPECT_FALSE(probe->IsFinishedRendering(next));
    // Requests are counted when they are made; the second has not been drawn yet.
    EXPECT_EQ(probe->renderCount(), 2);
}

TEST_F(WorldTest, LightsAndCaptureRequestsAreStateUntilABackendTakesThem)
{
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    EXPECT_EQ(Light::MainDirectional(), sun);
    sun->SetEnabled(false);
    EXPECT_EQ(Light::MainDirectional(), nullptr);

    ScreenCapture::CaptureScreenshot("Screenshots/Screenshot-0.png");
    // An empty path is not taken as a request, so one stays pending below.
    ScreenCapture::CaptureScreenshot("");
    ScreenCapture::TakePending(); // no backend: kept
    EXPECT_EQ(ScreenCapture::Pending().size(), 1u);
    std::vector<std::string> written;
    ScreenCapture::SetWriter(
        [&](const std::string& _p)
        {
            written.push_back(_p);
            return true;
        });
    ScreenCapture::TakePending();
    // The writer refers to a local vector, so it is removed before that goes out of scope.
    ScreenCapture::SetWriter(nullptr);
    EXPECT_EQ(written, (std::vector<std::string>{"Screenshots/Screenshot-0.png"}));
    EXPECT_TRUE(ScreenCapture::Pending().empty());
    // Requested keeps the path after the writer has taken it, unlike Pending.
    EXPECT_EQ(ScreenCapture::Requested().size(), 1u);
}

} // namespace
