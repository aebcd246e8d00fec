/*
 * Checks how a CameraBrain picks one of the virtual cameras and carries its placement and lens
 * over to the real camera. The tests change priorities, activity or targets, run Engine::Frame,
 * and then read the camera's transform. The choice among virtual cameras can also be read without
 * a frame, through VirtualCamera::Best. Blending is off unless a test turns it on, so a switch
 * normally shows in full after one frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraBrain.h"
#include "engine/world/CameraImpulseSource.h"
#include "engine/world/VirtualCamera.h"

namespace
{
using namespace engine;

constexpr double Step = 1.0 / 60.0;

class CameraBrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        // The camera and the brain sit on the same object, and the brain moves that object's
        // transform.
        auto* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
        // With no blend time a switch is a cut, which lets the tests compare positions exactly.
        brain->defaultBlend = 0.0f;
    }
    void TearDown() override { Engine::ResetAll(); }

    // Cameras become active in the order they are made here, and ties between equal priorities
    // depend on that order.
    VirtualCamera* MakeVcam(const char* _name, int _priority, Vector3 _position)
    {
        auto* go = GameObject::Create(_name);
        go->transform()->SetPosition(_position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = _priority;
        return v;
    }

    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, FollowsTheHighestPriorityLiveCameraAndCutsWithoutBlend)
{
    // The garage rig: the active camera has priority 1, the others 0.
    auto* mainCam = MakeVcam("MainCam", 1, {0, 1, -5});
    auto* wheelCam = MakeVcam("WheelCam", 0, {2, 0.5f, -1});
    auto* idleCam = MakeVcam("IdleCam", 0, {-3, 2, -4});
    Engine::Frame(Step);
    EXPECT_EQ(brain->activeVirtualCamera(), mainCam);
    EXPECT_EQ(camera->transform()->position(), (Vector3{0, 1, -5}));

    // Priority is a plain field, so writing it triggers nothing by itself; the switch shows once
    // the next frame has run.
    mainCam->priority = 0;
    wheelCam->priority = 1;
    Engine::Frame(Step);
    EXPECT_EQ(brain->activeVirtualCamera(), wheelCam);
    EXPECT_EQ(camera->transform()->position(), (Vector3{2, 0.5f, -1}));
    EXPECT_FALSE(brain->isBlending());

    // A disabled camera is passed over whatever its priority.
    idleCam->priority = 5;
    idleCam->SetEnabled(false);
    Engine::Frame(Step);
    EXPECT_EQ(brain->activeVirtualCamera(), wheelCam);
    idleCam->gameObject()->SetActive(true);
    idleCam->SetEnabled(true);
    // Enabled again, the camera's priority of 5 beats the 1 of WheelCam.
    Engine::Frame(Step);
    EXPECT_EQ(brain->activeVirtualCamera(), idleCam);
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheMostRecentlyActivatedOrMovedToTop)
{
    auto* a = MakeVcam("A", 10, {});
    auto* b = MakeVcam("B", 10, {});
    // B was made last, so it wins the tie at 10.
    EXPECT_EQ(VirtualCamera::Best(), b);
    a->MoveToTopOfPrioritySubqueue();
    EXPECT_EQ(VirtualCamera::Best(), a);
    // Switching the object off and on makes B the most recently activated again, which outranks
    // A's earlier move to the top.
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(VirtualCamera::Best(), b);
    // Priority is compared before recency: at 9, B loses to A's 10 although it was activated
    // later.
    b->priority = 9;
    EXPECT_EQ(VirtualCamera::Best(), a);
    Destroy(a->gameObject());
    Engine::Frame(Step);
    // With A gone, B wins even at the lower priority.
    EXPECT_EQ(VirtualCamera::Best(), b);
}

TEST_F(CameraBrainTest, ReportsEachSwitchOnce)
{
    auto* a = MakeVcam("A", 1, {});
    auto* b = MakeVcam("B", 0, {});
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> switches;
    brain->cameraActivated.Add([&](VirtualCamera* _to, VirtualCamera* _from)
                               { switches.emplace_back(_to, _from); });
    Engine::Frame(Step);
    // A second frame with the same camera must not report again, or the total below would be
    // three.
    Engine::Frame(Step);
    b->priority = 2;
    Engine::Frame(Step);
    ASSERT_EQ(switches.size(), 2u);
    // The first activation has no predecessor, so "from" is null. The cast makes the pair's second
    // type VirtualCamera* instead of nullptr_t.
    EXPECT_EQ(switches[0], std::make_pair(a, static_cast<VirtualCamera*>(nullptr)));
    EXPECT_EQ(switches[1], std::make_pair(b, a));
}

TEST_F(CameraBrainTest, ABlendEasesFromTheOldPlacementOverItsTime)
{
    brain->defaultBlend = 1.0f;
    MakeVcam("A", 1, {0, 0, 0});
    auto* b = MakeVcam("B", 0, {10, 0, 0});
    Engine::Frame(Step); // the first camera is a cut
    EXPECT_EQ(camera->transform()->position().x, 0.0f);
    b->priority = 2;
    // 30 steps of 1/60 are half of the one second blend. An ease that is symmetric in time is then
    // half way from 0 to 10, and the tolerance allows for a frame more or less.
    for (int i = 0; i < 30; ++i)
        Engine::Frame(Step);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(camera->transform()->position().x, 5.0f, 0.3f);
    // 61 steps in total go just past the full second, so rounding in the summed time cannot leave
    // the blend unfinished.
    for (int i = 0; i < 31; ++i)
        Engine::Frame(Step);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(camera->transform()->position().x, 10.0f, 1e-4);
}

TEST_F(CameraBrainTest, FollowOffsetLookAtAndLensReachTheCamera)
{
    auto* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 0, 100});
    // The vcam's own position is left at the origin, since the follow target decides where it
    // goes: 100 - 10 = 90 along z.
    auto* v = MakeVcam("Chase", 1, {});
    v->follow = car->transform();
    v->lookAt = car->transform();
    v->followOffset = {0, 0, -10};
    v->fieldOfView = 45.0f;
    Engine::Frame(Step);
    EXPECT_EQ(camera->transform()->position(), (Vector3{0, 0, 90}));
    Vector3 fwd = camera->transform()->forward();
    // The car is straight ahead along z, so looking at it gives a forward vector of (0, 0, 1).
    EXPECT_NEAR(fwd.z, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    car->transform()->SetPosition({0, 0, 150});
    // One frame is enough to catch up completely, 150 - 10 = 140: the follow has no lag here.
    Engine::Frame(Step);
    EXPECT_EQ(camera->transform()->position(), (Vector3{0, 0, 140}));
}

TEST_F(CameraBrainTest, AnImpulseKnocksTheCameraAndDiesAway)
{
    MakeVcam("A", 1, {0, 0, 0});
    auto* source = GameObject::Create("Knock")->AddComponent<CameraImpulseSource>();
    // This frame places the camera at y 0 first, so that the offset seen later can only come from
    // the impulse.
    Engine::Frame(Step);
    source->GenerateImpulse();
    Engine::Frame(Step);
    EXPECT_NE(camera->transform()->position().y, 0.0f);
    for (int i = 0; i < 60; ++i)
        Engine::Frame(Step);
    // One second later y must be exactly 0: the knock is an offset that ends, and it must not add
    // up in the camera's position.
    EXPECT_EQ(camera->transform()->position().y, 0.0f);
    EXPECT_EQ(source->impulseCount(), 1);
}

} // namespace
