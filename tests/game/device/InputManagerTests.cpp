/*
 * Feeds touches to the input manager frame by frame and records the swipes, taps and double taps
 * it reports. Finger injects one phase and runs one frame, so the manager sees began, moved and
 * ended on separate frames. Swipe length is judged in world units through the main camera, which
 * is why the fixture creates a tagged camera and why no swipe is reported without one. Reports are
 * made only while CanUseInputManager is true.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "game/Scripts/Utility/InputManager.h"
#include "game/Scripts/Utility/SwipeController.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
using Dir = Swipe::SwipeDirection;

class InputManagerTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // 1920 x 1080 with a 60-degree camera: 0.1 units at depth 2 is about 47 pixels.
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // The camera is found by this tag. At depth 2 and 60 degrees the view is 2 * 2 * tan(30) =
        // 2.31 units high, so 1080 pixels give about 468 per unit and 0.1 units is about 47.
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
        input->CanUseInputManager = true;
        input->TouchSwipe.Add([this](engine::Object*, Dir _d) { swipes.push_back(_d); });
        input->TouchTap.Add([this](engine::Object*, const engine::Touch&) { ++taps; });
        input->TouchDoubleTap.Add([this](engine::Object*, const engine::Touch&) { ++doubleTaps; });
        Step();
    }

    static void Finger(float _x, float _y, engine::TouchPhase _phase, double _dt = 1.0 / 60.0)
    {
        engine::Input::InjectTouch(0, {_x, _y}, _phase);
        Step(1, _dt);
    }
    // The given time applies to the frame where the finger lands, so it sets the gap since the
    // previous tap; lifting takes one ordinary frame.
    static void TapAt(float _x, double _dt = 1.0 / 60.0)
    {
        Finger(_x, 300.0f, engine::TouchPhase::Began, _dt);
        Finger(_x, 300.0f, engine::TouchPhase::Ended);
    }

    InputManager* input = nullptr;
    std::vector<Dir> swipes;
    int taps = 0;
    int doubleTaps = 0;
};

TEST_F(InputManagerTest, DirectionFromTheScreenMovement)
{
    struct Case
    {
        float dx, dy;
        Dir expected;
    };
    // Sideways wins only when it is strictly larger: {81, -80} is Right, while the tie {80, -80}
    // is Down. No movement at all gives None.
    const Case cases[] = {
        {100, 0, Dir::Right}, {-100, 0, Dir::Left}, {0, 100, Dir::Up},  {0, -100, Dir::Down},
        {80, 80, Dir::Up},    {80, -80, Dir::Down}, {-80, 80, Dir::Up}, {81, -80, Dir::Right},
        {-81, 80, Dir::Left}, {0, 0, Dir::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwipeController::DirectionOf(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
}

TEST_F(InputManagerTest, ALongDragIsOneSwipeOnTheFrameItPassesTheThreshold)
{
    Finger(500, 500, engine::TouchPhase::Began);
    Finger(530, 500, engine::TouchPhase::Moved);
    EXPECT_TRUE(swipes.empty());
    // 530 was 30 pixels from the start, under the 47 needed; 560 is 60 pixels away and passes. The
    // rest of this touch adds neither a second swipe nor a tap.
    Finger(560, 500, engine::TouchPhase::Moved);
    EXPECT_EQ(swipes, std::vector<Dir>{Dir::Right});
    Finger(900, 500, engine::TouchPhase::Moved);
    Finger(1400, 500, engine::TouchPhase::Ended);
    EXPECT_EQ(swipes, std::vector<Dir>{Dir::Right});
    EXPECT_EQ(taps, 0);

    // A new touch can swipe again; a diagonal with equal sides is vertical.
    Finger(500, 500, engine::TouchPhase::Began);
    Finger(400, 400, engine::TouchPhase::Moved);
    EXPECT_EQ(swipes, (std::vector<Dir>{Dir::Right, Dir::Down}));
}

TEST_F(InputManagerTest, ADragBackToItsStartIsATapNotASwipe)
{
    Finger(500, 500, engine::TouchPhase::Began);
    Finger(530, 500, engine::TouchPhase::Moved);
    // Distance is measured from the starting point, not along the path, so 30 pixels out and 30
    // back do not add up to a swipe.
    Finger(500, 500, engine::TouchPhase::Moved);
    Finger(500, 500, engine::TouchPhase::Ended);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, DoubleTapsWithinThreeTenthsOfASecond)
{
    TapAt(300);
    // A gap of 0.25 seconds is inside the 0.3 limit. The second touch counts as a tap and as a
    // double tap.
    TapAt(300, 0.25);
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(doubleTaps, 1);

    // A full second of rest keeps the next tap from pairing with the last one.
    Step(1, 1.0);
    TapAt(300);
    TapAt(300, 0.35);
    EXPECT_EQ(taps, 4);
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(InputManagerTest, TheClosedGateHearsNothing)
{
    input->CanUseInputManager = false;
    Finger(500, 500, engine::TouchPhase::Began);
    Finger(900, 500, engine::TouchPhase::Moved);
    Finger(900, 500, engine::TouchPhase::Ended);
    TapAt(300);
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(InputManager::Instance, input);
}

TEST_F(InputManagerTest, NoCameraNoSwipe)
{
    // The camera goes after the manager has started, so the manager must cope with losing it; the
    // 400-pixel drag below would otherwise be a swipe.
    engine::DestroyImmediate(engine::GameObject::Find("Main Camera"));
    Step();
    Finger(500, 500, engine::TouchPhase::Began);
    Finger(900, 500, engine::TouchPhase::Moved);
    EXPECT_TRUE(swipes.empty());
}
} // namespace
