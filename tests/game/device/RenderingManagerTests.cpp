/*
 * Checks how the rendering manager turns a requested speed, the device quality, touches and heat
 * into a render interval and a target frame rate. The tests call the manager's awake, start and
 * update methods themselves, so Tick controls the time it sees. A request is remembered while a
 * touch boost runs and takes effect when the boost ends. Heat limits the fast speeds and leaves
 * the slow ones alone, and a return to a cooler state gives the full rate until the next request
 * or the end of a boost.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/NativeUtilsService.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "game/Scripts/Rendering/RenderingManager.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
class RenderingManagerTest : public DeviceFixture
{
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The quality is chosen before the manager starts, so it begins with the Medium profile.
        Use(GraphicalQuality::Medium);
        manager = engine::GameObject::Create("GameManager")->AddComponent<RenderingManager>();
        manager->OnAwake();
        manager->OnStart();
    }

    static void Use(GraphicalQuality _profile) { QualityManager::SetDeviceQuality(_profile); }

    // One frame as the scene root runs it: input, the frame-time copy, then the controller's tick.
    void Tick(float _dt = 0.1f)
    {
        // The engine clock moves by a fixed 1/60 second, while _dt goes to TempData::deltaTime,
        // which is what the boost counts down with. Input must be processed before the update and
        // closed after it, or the manager would miss the touch.
        engine::Time::Advance(1.0 / 60.0);
        engine::Input::ProcessFrame();
        TempData::deltaTime = _dt;
        manager->OnUpdate();
        engine::Input::EndFrame();
    }
    void Tap()
    {
        engine::Input::InjectTouch(0, {100.0f, 100.0f}, engine::TouchPhase::Began);
        Tick();
        engine::Input::InjectTouch(0, {100.0f, 100.0f}, engine::TouchPhase::Ended);
        Tick();
    }
    // The interval is how many frames pass for each one drawn, so the drawn rate is fps divided by
    // interval: 2 and 60 draw 30 a second, and 8 and 16 draw 2.
    static void ExpectPacing(int _interval, int _fps)
    {
        EXPECT_EQ(engine::Time::renderFrameInterval(), _interval);
        EXPECT_EQ(engine::Time::targetFrameRate(), _fps);
    }
    // The device's report reaches the controller on the main thread at the next frame.
    static void ReportThermal(engine::ThermalState _state)
    {
        engine::NativeUtilsService::Instance().SetThermalState(_state);
        engine::Engine::Frame(1.0 / 60.0);
    }

    RenderingManager* manager = nullptr;
};

TEST_F(RenderingManagerTest, LevelsByProfile)
{
    struct Case
    {
        GraphicalQuality profile;
        RequiredFrameSpeed level;
        int interval;
        int fps;
    };
    // Low quality runs at 30 for both Maximum and Mid, while better profiles reach Mid by drawing
    // every second frame of 60.
    const Case cases[] = {
        {GraphicalQuality::Low, RequiredFrameSpeed::Maximum, 1, 30},
        {GraphicalQuality::Medium, RequiredFrameSpeed::Maximum, 1, 60},
        {GraphicalQuality::Low, RequiredFrameSpeed::Mid, 1, 30},
        {GraphicalQuality::Medium, RequiredFrameSpeed::Mid, 2, 60},
        {GraphicalQuality::Flapship, RequiredFrameSpeed::Mid, 2, 60},
        {GraphicalQuality::Medium, RequiredFrameSpeed::Low, 1, 15},
        {GraphicalQuality::Flapship, RequiredFrameSpeed::Single, 8, 16},
    };
    for (const Case& c : cases)
    {
        Use(c.profile);
        manager->RequestNewFrameSpeed(c.level);
        SCOPED_TRACE(engine::EnumToString(c.level));
        ExpectPacing(c.interval, c.fps);
        // The request is stored as asked, whatever pacing it led to; the end of a boost depends on
        // it.
        EXPECT_EQ(manager->prevRequestedSpeed, c.level);
    }
}

TEST_F(RenderingManagerTest, ATouchGivesTwoSecondsOfFullSpeed)
{
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Single);
    ExpectPacing(8, 16);
    Tap();
    ExpectPacing(1, 60);
    // The frame the finger lifts still counts as a touch.
    EXPECT_FLOAT_EQ(manager->maxRenderTimer, 2.0f);

    // A request during the boost waits for its end.
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Low);
    ExpectPacing(1, 60);
    // Seven ticks use 1.75 of the 2 seconds, so the boost still holds. The eighth brings it to
    // exactly 0, since 0.25 has no rounding error, and the pacing becomes that of Low, the newest
    // request, not of Single.
    for (int i = 0; i < 7; ++i)
        Tick(0.25f);
    ExpectPacing(1, 60);
    Tick(0.25f);
    ExpectPacing(1, 15);
    EXPECT_LE(manager->maxRenderTimer, 0.0f);
}

TEST_F(RenderingManagerTest, AHeldFingerAndTheMouseButtonRenewTheBoost)
{
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Single);
    engine::Input::InjectTouch(0, {10.0f, 10.0f}, engine::TouchPhase::Began);
    // Forty ticks of 0.1 are 4 seconds, twice the length of a boost, yet the timer is still full
    // because the held finger renews it on each update.
    for (int i = 0; i < 40; ++i)
        Tick();
    EXPECT_FLOAT_EQ(manager->maxRenderTimer, 2.0f);
    ExpectPacing(1, 60);

    // The scaled frame time runs the boost out, so a frozen game keeps full speed.
    engine::Input::InjectTouch(0, {10.0f, 10.0f}, engine::TouchPhase::Ended);
    Tick(0.0f);
    for (int i = 0; i < 50; ++i)
        Tick(0.0f);
    ExpectPacing(1, 60);

    // With simulation off the pointer is not turned into a touch, so this exercises the mouse
    // button by itself.
    engine::Input::SetSimulateTouchWithMouse(false);
    engine::Input::InjectPointer({5.0f, 5.0f}, true);
    Tick(0.0f);
    engine::Input::InjectPointer({5.0f, 5.0f}, false);
    // The release does not renew the boost: two ticks of one second use up its 2 seconds and
    // Single returns.
    Tick(1.0f);
    Tick(1.0f);
    ExpectPacing(8, 16);
}

TEST_F(RenderingManagerTest, HeatCapsTheFastLevels)
{
    struct Case
    {
        GraphicalQuality profile;
        RequiredFrameSpeed level;
        int interval;
        int fps;
    };
    // Hot devices are held to 30 on Low and Medium and to 40 on Flapship and Unknown, drawing
    // every frame. Low and Single keep their usual pacing, as they are already below the cap.
    const Case cases[] = {
        {GraphicalQuality::Medium, RequiredFrameSpeed::Maximum, 1, 30},
        {GraphicalQuality::Low, RequiredFrameSpeed::Maximum, 1, 30},
        {GraphicalQuality::Flapship, RequiredFrameSpeed::Maximum, 1, 40},
        {GraphicalQuality::Unknown, RequiredFrameSpeed::Mid, 1, 40},
        {GraphicalQuality::Medium, RequiredFrameSpeed::Low, 1, 15},
        {GraphicalQuality::Flapship, RequiredFrameSpeed::Single, 8, 16},
    };
    for (const Case& c : cases)
    {
        Use(c.profile);
        // The heat is set before the request, so this checks that a new request is capped.
        manager->OnThermalStateChanged(ThermalState::Critical);
        manager->RequestNewFrameSpeed(c.level);
        SCOPED_TRACE(engine::EnumToString(c.level));
        ExpectPacing(c.interval, c.fps);
        // Back to Normal, so that the next case starts from a cool device.
        manager->OnThermalStateChanged(ThermalState::Normal);
    }
}

TEST_F(RenderingManagerTest, TheDevicesThermalReportsReachTheController)
{
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Maximum);
    ReportThermal(engine::ThermalState::Serious);
    EXPECT_EQ(manager->currentState, ThermalState::Serious);
    ExpectPacing(1, 30);
    EXPECT_TRUE(engine::Debug::HistoryContains(
        "RenderingManager.OnThermalStateChanged. NewState = Serious. RenderInterval = 1"));

    // Cooling down restores the profile's full rate.
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Mid);
    // The full rate here is 1 and 60, although Mid was the last request and would normally give 2
    // and 60.
    ReportThermal(engine::ThermalState::Elevated);
    EXPECT_EQ(manager->currentState, ThermalState::Elevated);
    ExpectPacing(1, 60);
}

TEST_F(RenderingManagerTest, HeatNeverSpeedsUpASlowScreen)
{
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Single);
    manager->OnThermalStateChanged(ThermalState::Critical);
    ExpectPacing(8, 16);

    // A boost running when the heat arrives is capped, and the slow level still returns after it.
    Tap();
    manager->OnThermalStateChanged(ThermalState::Serious);
    ExpectPacing(1, 30);
    // Eight ticks of 0.25 use up the whole boost. Single then returns at its own pacing although
    // the device is still hot.
    for (int i = 0; i < 8; ++i)
        Tick(0.25f);
    ExpectPacing(8, 16);

    // Cooling down from Critical gives full rate until the next request.
    manager->OnThermalStateChanged(ThermalState::Normal);
    ExpectPacing(1, 60);
    manager->RequestNewFrameSpeed(RequiredFrameSpeed::Single);
    ExpectPacing(8, 16);
}
} // namespace
