/*
 * Drives Slider, Toggle and ScrollRect through their setters and through simulated pointers, and
 * checks both the resulting state and the change events. The fixture builds a fresh canvas for
 * each test, and listeners append each event to a vector, so a test can tell a real change from a
 * repeated or silent one. Pointer positions are screen pixels on a 1920 x 1080 screen whose
 * centre, (960, 540), is also the centre of the controls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace
{
class ValueControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        canvas = UiTestScene::Canvas();
    }
    void TearDown() override { Engine::ResetAll(); }

    // Builds a slider 500 wide in the middle of the screen, so its track runs from x 710 to 1210.
    // Its events are collected in fired.
    Slider* MakeSlider()
    {
        RectTransform* root = UiTestScene::Rect("musicSlider", canvas->transform(), {}, {500, 40});
        root->gameObject()->AddComponent<Image>();
        RectTransform* area = UiTestScene::Rect("Fill Area", root, {}, {});
        area->StretchToParent();
        RectTransform* fill = UiTestScene::Rect("Fill", area, {}, {});
        // The fill spans its whole area at first. The slider then shows its value by moving the
        // fill's right anchor, which the tests read back as anchorMax().x.
        fill->SetAnchors({0, 0}, {1, 1});
        fill->SetSizeDelta({0, 0});
        auto* slider = root->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill;
        // The listener captures the fixture, which lives until after TearDown has reset the
        // engine.
        slider->onValueChanged.Add([this](float _v) { fired.push_back(_v); });
        return slider;
    }

    GameObject* canvas = nullptr;
    std::vector<float> fired;
};
} // namespace

TEST_F(ValueControlTest, SliderFiresOnlyWhenItsValueChanges)
{
    Slider* slider = MakeSlider();
    struct Step
    {
        const char* name;
        std::function<void()> act;
        std::vector<float> expected; // the events so far
        float value;
    };
    // The steps run in order on one slider, and each starts from the value and limits the previous
    // one left. The expected lists therefore grow: a step that must stay silent repeats the list
    // before it.
    const Step steps[] = {
        {"same value as now", [&] { slider->SetValue(0.0f); }, {}, 0.0f},
        {"new value", [&] { slider->SetValue(0.75f); }, {0.75f}, 0.75f},
        {"same again", [&] { slider->SetValue(0.75f); }, {0.75f}, 0.75f},
        {"above the maximum", [&] { slider->SetValue(3.0f); }, {0.75f, 1.0f}, 1.0f},
        {"clamped to the same", [&] { slider->SetValue(2.0f); }, {0.75f, 1.0f}, 1.0f},
        {"without notification", [&] { slider->SetValueWithoutNotify(0.25f); }, {0.75f, 1.0f}, 0.25f},
        {"not a number", [&] { slider->SetValue(std::nanf("")); }, {0.75f, 1.0f, 0.0f}, 0.0f},
        {"new limits clamp",
         [&]
         {
             // Between these two calls the minimum of 10 is above the old maximum of 1. Exactly
             // one event, with the value 10, may come out of the pair.
             slider->SetMinValue(10.0f);
             slider->SetMaxValue(20.0f);
         },
         {0.75f, 1.0f, 0.0f, 10.0f},
         10.0f},
        {"limits that keep it", [&] { slider->SetMaxValue(30.0f); }, {0.75f, 1.0f, 0.0f, 10.0f}, 10.0f},
        {"whole numbers round",
         [&]
         {
             // Turning whole numbers on leaves the value of 10 alone and fires nothing; 12.6 then
             // rounds to 13, which is also what the event carries.
             slider->SetWholeNumbers(true);
             slider->SetValue(12.6f);
         },
         {0.75f, 1.0f, 0.0f, 10.0f, 13.0f},
         13.0f},
        {"rounds to the same", [&] { slider->SetValue(13.2f); }, {0.75f, 1.0f, 0.0f, 10.0f, 13.0f}, 13.0f},
    };
    for (const Step& s : steps)
    {
        s.act();
        // Comparing the whole list catches an extra, missing or wrongly ordered event, not just a
        // wrong last value.
        EXPECT_EQ(fired, s.expected) << s.name;
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.name;
    }
    // The fill follows the value: 13 of 10..30 is 15 %.
    EXPECT_NEAR(slider->fillRect->anchorMax().x, 0.15f, 1e-5f);
}

TEST_F(ValueControlTest, SliderFollowsThePointerOnlyWhileInteractable)
{
    Slider* slider = MakeSlider();
    auto* fillRect = slider->fillRect;
    // x is 810 here, 100 pixels from the left edge at 710, and 100 / 500 is 0.2. The press alone
    // sets the value.
    EventSystem::PointerDown(0, {960 - 250 + 100, 540}); // 20 % along
    EXPECT_NEAR(slider->value(), 0.2f, 1e-4f);
    // 105 / 500 is 0.21, so five pixels of movement must not be swallowed by a drag threshold.
    EventSystem::PointerMove(0, {960 - 250 + 105, 540}); // follows even the smallest move
    EXPECT_NEAR(slider->value(), 0.21f, 1e-4f);
    // 400 / 500 is 0.8; only the horizontal distance counts, so the change in y has no effect.
    EventSystem::PointerMove(0, {960 + 150, 560});
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4f);
    // The pointer is now past the right end, and the value stops at the maximum.
    EventSystem::PointerMove(0, {2000, 560});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EventSystem::PointerUp(0, {2000, 560});
    // One event for the press and one for each of the three moves. The release is at the last
    // position and adds none.
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_NEAR(fillRect->worldRect().width, 500.0f, 1e-3f);

    slider->SetInteractable(false);
    // A press in the middle would give 0.5 if the slider still reacted.
    EventSystem::PointerDown(0, {960, 540});
    EventSystem::PointerUp(0, {960, 540});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(fired.size(), 4u);
}

TEST_F(ValueControlTest, ToggleFiresOnRealChangesAndShowsItsCheckMark)
{
    RectTransform* rt = UiTestScene::Rect("toggle", canvas->transform(), {}, {80, 80});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* check = UiTestScene::Rect("check", rt, {}, {60, 60});
    auto* mark = check->gameObject()->AddComponent<Image>();
    // The mark lies on top of the toggle's own image, so it is taken out of pointer hits to keep
    // it from covering the toggle.
    mark->raycastTarget = false;
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool _on) { changes.push_back(_on); });

    // A toggle starts switched on, so this is no change and fires nothing.
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(EventSystem::Tap(rt->gameObject()));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    // The silent setter still has to update the check mark; only the event is left out, so the
    // list keeps the single false from the tap.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST_F(ValueControlTest, ScrollPositionSetsFireTheChangeEventAndMoveTheContent)
{
    RectTransform* view = UiTestScene::Rect("page", canvas->transform(), {}, {1000, 500});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = UiTestScene::Rect("content", view, {}, {3000, 1500});
    scroll->content = content;
    std::vector<Vector2> seen;
    scroll->onValueChanged.Add([&](Vector2 _p) { seen.push_back(_p); });

    struct Step
    {
        const char* name;
        std::function<void()> act;
        // Total number of events so far, not the number this step adds.
        std::size_t events;
        Vector2 position;
        float contentLeft, contentBottom; // screen pixels
    };
    // The view spans x 460..1460 and y 290..790; the content can move 2000 across and 1000 up.
    const Step steps[] = {
        {"to the left edge and the top",
         [&] {
             scroll->SetNormalizedPosition({0, 1});
         },
         0,
         {0, 1},
         460,
         290 - 1000},
        {"half way across",
         [&] { scroll->SetHorizontalNormalizedPosition(0.5f); },
         1,
         {0.5f, 1},
         460 - 1000,
         290 - 1000},
        {"the same again",
         [&] { scroll->SetHorizontalNormalizedPosition(0.5f); },
         1,
         {0.5f, 1},
         460 - 1000,
         290 - 1000},
        {"to the bottom",
         [&] { scroll->SetVerticalNormalizedPosition(0.0f); },
         2,
         {0.5f, 0},
         460 - 1000,
         290},
        {"beyond the right edge",
         [&] { scroll->SetHorizontalNormalizedPosition(1.7f); },
         3,
         {1, 0},
         460 - 2000,
         290},
        {"clamped to the same",
         [&] { scroll->SetHorizontalNormalizedPosition(1.2f); },
         3,
         {1, 0},
         460 - 2000,
         290},
    };
    for (const Step& s : steps)
    {
        s.act();
        EXPECT_EQ(seen.size(), s.events) << s.name;
        EXPECT_EQ(scroll->normalizedPosition(), s.position) << s.name;
        EXPECT_NEAR(content->worldRect().x, s.contentLeft, 1e-2f) << s.name;
        EXPECT_NEAR(content->worldRect().y, s.contentBottom, 1e-2f) << s.name;
    }
    EXPECT_EQ(seen.back(), Vector2(1, 0));

    // A drag to the right shows more of the left: 400 pixels of 2000 is 0.2.
    view->gameObject()->AddComponent<Image>();
    // The view has had an Image only since the line above, which gives the pointer something to
    // hit. The scroll still stands at 1 from the last step, so the drag ends at 1 - 0.2 = 0.8 and
    // adds one event to the three before.
    EventSystem::PointerDown(3, {960, 540});
    EventSystem::PointerMove(3, {1360, 540});
    EventSystem::PointerUp(3, {1360, 540});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.8f, 1e-4f);
    EXPECT_EQ(seen.size(), 4u);
}
