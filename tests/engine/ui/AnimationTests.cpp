/*
 * Plays clips, animator states and tweens on the headless backend, whose fixed frame step makes
 * each expected value and event frame computable by hand. Clip events reach a probe component
 * through operations registered by name, and the probe writes each call with its frame number into
 * one shared list, which the fixture clears before a test. Playing a clip or starting a tween only
 * sets it up; the values move as frames are run. The tests therefore start something, run an exact
 * number of frames and compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animation.h"
#include "engine/ui/AnimationEvents.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tween.h"

using namespace engine;

namespace
{
std::vector<std::string> heard;

// Stands in for the race's count-down receiver.
class CountdownProbe : public Behaviour
{
public:
    void CountdownIndex(int _i)
    {
        heard.push_back("index " + std::to_string(_i) + " @" + std::to_string(Time::frameCount()));
        // The call is recorded before the hook runs, so an event that switches clips still appears
        // in the list.
        if (onIndex)
            onIndex(_i);
    }
    void CountdownFinished() { heard.push_back("finished @" + std::to_string(Time::frameCount())); }
    std::function<void(int)> onIndex;
};

// Initialising this constant registers the operations before any test runs. A clip names its
// operation as text, so the names here must match the ones used in the clips' events.
const bool events = []
{
    AnimationEvents::Register<CountdownProbe>("CountdownIndex", &CountdownProbe::CountdownIndex);
    AnimationEvents::Register<CountdownProbe>("CountdownFinished", &CountdownProbe::CountdownFinished);
    return true;
}();

// The number of values depends on the property: one for active, fill and alpha, two for a
// position.
AnimationKeyframe Key(float _time, std::vector<float> _value)
{
    return {_time, std::move(_value)};
}

// 3 s: the lights show for the whole count-down, the bar fills, the label slides up and fades in.
AnimationClip Countdown()
{
    AnimationClip c;
    c.name = "Countdown";
    c.length = 3.0f;
    c.tracks = {
        {"Lights", AnimationTrack::Property::Active, {Key(0, {1}), Key(3, {0})}},
        {"Bar", AnimationTrack::Property::Fill, {Key(0, {0}), Key(3, {1})}},
        {"Label", AnimationTrack::Property::AnchoredPosition, {Key(0, {0, -100}), Key(1, {0, 0})}},
        {"Label", AnimationTrack::Property::Alpha, {Key(0.5f, {0}), Key(1.5f, {1})}},
    };
    c.events = {{0, "CountdownIndex", 3},
                {1, "CountdownIndex", 2},
                {2, "CountdownIndex", 1},
                {3, "CountdownFinished", 0}};
    return c;
}

class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        heard.clear();
        Debug::SetEchoToStderr(false);
        canvas = UiTestScene::Canvas();
        RectTransform* root = UiTestScene::Rect("CountdownCanvas", canvas->transform(), {}, {400, 400});
        lights = UiTestScene::Rect("Lights", root, {}, {100, 100})->gameObject();
        // Starts hidden, so that the clip's first key has a visible effect.
        lights->SetActive(false);
        bar = UiTestScene::Rect("Bar", root, {}, {300, 20})->gameObject()->AddComponent<Image>();
        label = UiTestScene::Rect("Label", root, {}, {300, 50})->gameObject()->AddComponent<Image>();
        probe = root->gameObject()->AddComponent<CountdownProbe>();
        object = root->gameObject();
    }
    void TearDown() override
    {
        Engine::ResetAll();
        // Tests may change the step, so the default is put back for whichever test runs next.
        HeadlessBackend::SetStep(HeadlessBackend::DefaultStep);
        Debug::SetEchoToStderr(true);
    }

    GameObject* canvas = nullptr;
    GameObject* object = nullptr;
    GameObject* lights = nullptr;
    Image* bar = nullptr;
    Image* label = nullptr;
    CountdownProbe* probe = nullptr;
};

struct RateCase
{
    int fps;
    std::vector<std::string> events;
    int frameAt06; // the frame 0.6 s in
};
} // namespace

TEST_F(AnimationTest, ACountdownClipKeysValuesAndFiresEventsOnTheRightFrames)
{
    // Played before frame 1, so frame 1 is time 0 and frame 1 + n is n frames in.
    const RateCase cases[] = {
        {60, {"index 3 @1", "index 2 @61", "index 1 @121", "finished @181"}, 37},
        {30, {"index 3 @1", "index 2 @31", "index 1 @61", "finished @91"}, 19},
    };
    for (const RateCase& c : cases)
    {
        // The framework has already called this once, and it will call the teardown again after
        // the loop. Both must therefore stand being repeated, and each pass gets new objects and
        // an empty list.
        SetUp();
        HeadlessBackend::SetStep(1.0 / c.fps);
        auto* animation = object->AddComponent<Animation>();
        animation->clips = {Countdown()};
        ASSERT_TRUE(animation->Play("Countdown"));
        EXPECT_FALSE(lights->activeSelf()); // nothing moves before the frame's animation step

        HeadlessBackend::RunFrames(1);
        EXPECT_TRUE(lights->activeSelf()) << c.fps;
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
        EXPECT_FLOAT_EQ(static_cast<RectTransform*>(label->transform())->anchoredPosition().y, -100.0f);
        EXPECT_FLOAT_EQ(label->color.a, 0.0f);

        // One frame has already run, hence the minus 1. At 0.6 s the bar is at 0.6 / 3 = 0.2, the
        // label at -100 + 60 = -40, and its alpha, which starts at 0.5 s, at 0.1.
        HeadlessBackend::RunFrames(c.frameAt06 - 1);
        EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4f) << c.fps;
        EXPECT_NEAR(static_cast<RectTransform*>(label->transform())->anchoredPosition().y, -40.0f, 1e-3f)
            << c.fps;
        EXPECT_NEAR(label->color.a, 0.1f, 1e-4f) << c.fps;
        EXPECT_NEAR(animation->normalizedTime(), 0.2f, 1e-4f) << c.fps;
        EXPECT_TRUE(animation->IsPlaying("Countdown"));

        // Runs well past the end of the clip, so an event fired twice or a value that moves on
        // after the last key would be noticed.
        HeadlessBackend::RunFrames(3 * c.fps);
        EXPECT_EQ(heard, c.events) << c.fps;
        EXPECT_FALSE(lights->activeSelf()) << c.fps;
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_FLOAT_EQ(animation->normalizedTime(), 1.0f);
        TearDown();
    }
}

TEST_F(AnimationTest, AnimatorStatesLoopFollowTheirClockAndStopWhenDisabled)
{
    auto* animator = object->AddComponent<Animator>();
    AnimationClip twitch;
    twitch.name = "RevNeedleTwitch";
    twitch.length = 0.5f;
    twitch.loop = true;
    twitch.events = {{0.25f, "CountdownIndex", 7}};
    // Countdown comes first in the list, so its events would be heard if the hash did not select
    // the second state.
    animator->states = {Countdown(), twitch};
    animator->updateMode = Animator::UpdateMode::UnscaledTime;

    ASSERT_TRUE(animator->Play(Animator::StringToHash("RevNeedleTwitch")));
    Time::SetTimeScale(0.0f); // real time still runs
    // The first frame is time 0, so 61 frames reach 1.0 s. That is two cycles of 0.5 s, and the
    // normalized time counts them as 2.0 instead of starting again at 0.
    HeadlessBackend::RunFrames(1 + 60);
    // Every cycle: at 0.25, 0.75 s (frames 16 and 46).
    EXPECT_EQ(heard, (std::vector<std::string>{"index 7 @16", "index 7 @46"}));
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("RevNeedleTwitch"));
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 2.0f, 1e-4f);

    animator->updateMode = Animator::UpdateMode::Normal;
    HeadlessBackend::RunFrames(60);
    EXPECT_EQ(heard.size(), 2u); // scaled time stands still
    // Time has to run again here, or the silence that follows could come from the time scale and
    // not from disabling the animator.
    Time::SetTimeScale(1.0f);

    animator->SetEnabled(false);
    HeadlessBackend::RunFrames(60);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_TRUE(Debug::HistoryContains("has no state 'Missing'"));
}

TEST_F(AnimationTest, AnEventThatSwitchesClipsEndsTheOldClipsStep)
{
    auto* animation = object->AddComponent<Animation>();
    AnimationClip burst;
    burst.name = "Burst";
    // Both events are due at time 0. The first one starts the other clip, so the second must be
    // dropped, and the new clip's own event waits for the next frame.
    burst.events = {{0, "CountdownIndex", 1}, {0, "CountdownIndex", 2}};
    AnimationClip next;
    next.name = "Next";
    next.length = 1.0f;
    next.events = {{0, "CountdownFinished", 0}};
    animation->clips = {burst, next};
    probe->onIndex = [&](int _i)
    {
        if (_i == 1)
            animation->Play("Next");
    };
    animation->Play("Burst");
    HeadlessBackend::RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"index 1 @1", "finished @2"}));
    EXPECT_TRUE(animation->IsPlaying("Next"));

    // An event nobody receives is a data mistake worth a log line.
    object->GetComponent<CountdownProbe>()->SetEnabled(true);
    AnimationClip stray;
    stray.name = "Stray";
    stray.events = {{0, "NoSuchOperation", 0}};
    animation->clips.push_back(stray);
    animation->Play("Stray");
    HeadlessBackend::RunFrames(1);
    EXPECT_TRUE(Debug::HistoryContains("'NoSuchOperation' has no receiver"));
}

TEST_F(AnimationTest, TweensLandExactlyOnTheirTargetsOnTheirClock)
{
    auto* host = GameObject::Create("host")->AddComponent<MonoHost>();
    RectTransform* panel = static_cast<RectTransform*>(label->transform());
    auto* group = object->AddComponent<CanvasGroup>();
    // At 60 frames a second the three tweens last 15, 30 and 60 frames. The scale and the position
    // follow game time, the alpha real time.
    host->StartCoroutine(Tween::LocalScale(panel, {2, 2, 1}, 0.25f));
    host->StartCoroutine(Tween::AnchoredPosition(panel, {0, 600}, 0.5f));
    host->StartCoroutine(Tween::Alpha(group, 0.0f, 1.0f, Tween::Clock::Unscaled));
    EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));

    // Unlike a clip, a tween has moved a full step by its first frame, so 6 frames are 0.1 s: the
    // scale is 1 + 0.1 / 0.25 = 1.4 and the position 600 * 0.1 / 0.5 = 120.
    HeadlessBackend::RunFrames(6);
    EXPECT_NEAR(panel->localScale().x, 1.4f, 1e-4f);
    EXPECT_NEAR(panel->anchoredPosition().y, 120.0f, 1e-3f);
    HeadlessBackend::RunFrames(9);
    EXPECT_EQ(panel->localScale(), Vector3(2, 2, 1));

    Time::SetTimeScale(0.0f);
    HeadlessBackend::RunFrames(30);
    EXPECT_NEAR(panel->anchoredPosition().y, 300.0f, 1e-3f); // held while scaled time stands still
    EXPECT_NEAR(group->alpha, 15.0f / 60.0f, 1e-4f);         // real time ran on: 45 of 60 frames gone
    HeadlessBackend::RunFrames(15);
    EXPECT_EQ(group->alpha, 0.0f);

    Time::SetTimeScale(1.0f);
    // A tween of no length reaches its target while it is being started, before any frame runs.
    host->StartCoroutine(Tween::LocalScale(panel, {1, 1, 1}, 0.0f));
    EXPECT_EQ(panel->localScale(), Vector3(1, 1, 1));
    host->StartCoroutine(Tween::LocalScale(panel, {3, 3, 1}, 1.0f));
    // The position tween is only halfway, so two routines lose their target here. They run on a
    // separate host object and are not stopped along with the panel.
    Destroy(panel->gameObject());
    HeadlessBackend::RunFrames(5); // the routine ends quietly with its target
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_EQ(Debug::CountContaining("rror"), 0u);
}
