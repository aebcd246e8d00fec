/*
 * Drives pointer taps, touches and drags through the event system and checks which object receives
 * them. Each test builds a small scene on a 1920 x 1080 canvas, sends input and then compares
 * click counters that the buttons write to through pointers. Some tests call the event system
 * directly and see the outcome at once, while the touch and mouse test injects input and has to
 * run frames before a handler hears of it. A tap aimed at one object is still delivered to
 * whatever lies on top at that point, so the counters tell more than the returned bool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastHole.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace
{
class EventSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the canvas is built, because the canvas has to belong to the
        // engine state that the test then uses.
        Engine::ResetAll();
        canvas = UiTestScene::Canvas();
    }
    void TearDown() override { Engine::ResetAll(); }

    // With the default size and a zero anchored position the image spans the whole screen. It is
    // added as the last sibling, so it lies above whatever the test has already put under the same
    // parent.
    Image* Cover(std::string _name, Transform* _parent, Vector2 _size = {1920, 1080})
    {
        RectTransform* rt = UiTestScene::Rect(std::move(_name), _parent, {}, _size);
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->color = Color::clear(); // invisible, still in the way
        return image;
    }

    GameObject* canvas = nullptr;
    // GoogleTest builds a new fixture object for each test, so the count starts at 0 every time.
    // Buttons keep its address and add to it when they fire.
    int clicks = 0;
};
} // namespace

TEST_F(EventSystemTest, ACoveredButtonDoesNotFire)
{
    Button* button = UiTestScene::Button("play", canvas->transform(), {}, {300, 100}, &clicks);
    Image* cover = Cover("dim", canvas->transform());

    std::string why;
    EXPECT_FALSE(EventSystem::Tap(button->gameObject(), &why));
    EXPECT_EQ(clicks, 0);
    // The reason names the blocking object by its path from the canvas, so renaming the cover or
    // the canvas changes this text.
    EXPECT_NE(why.find("covered by 'Canvas/dim'"), std::string::npos) << why;

    // An image that is no raycast target is skipped by the hit test, and the button below it
    // becomes the top hit without any change in order.
    cover->raycastTarget = false;
    EXPECT_TRUE(EventSystem::Tap(button->gameObject(), &why)) << why;
    EXPECT_EQ(clicks, 1);

    // Drawing order decides: the button moved above the cover takes the tap again.
    cover->raycastTarget = true;
    button->transform()->SetAsLastSibling();
    EXPECT_TRUE(EventSystem::Tap(button->gameObject()));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ACanvasGroupThatDoesNotBlockLetsTheTapThrough)
{
    Button* button = UiTestScene::Button("play", canvas->transform(), {}, {300, 100}, &clicks);
    RectTransform* overlay = UiTestScene::Rect("overlay", canvas->transform(), {}, {1920, 1080});
    // The group sits on the parent and the blocking image on its child, so this also checks that
    // the setting reaches down the hierarchy.
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    Cover("dim", overlay);

    EXPECT_FALSE(EventSystem::Tap(button->gameObject()));
    group->blocksRaycasts = false;
    EXPECT_TRUE(EventSystem::Tap(button->gameObject()));
    EXPECT_EQ(clicks, 1);

    // A nested group that ignores its parents blocks again.
    Image* panel = Cover("panel", overlay, {400, 400});
    // The panel is centred and covers x 760 to 1160 and y 340 to 740, which includes the button's
    // centre at (960, 540). Its own group no longer listens to the overlay's, so it blocks while
    // the full-screen "dim" beside it still lets taps through.
    auto* inner = panel->gameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_FALSE(EventSystem::Tap(button->gameObject()));
    EXPECT_EQ(EventSystem::RaycastTop({960, 540}), panel->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, InactiveObjectsNeitherTakeNorBlockTaps)
{
    RectTransform* panel = UiTestScene::Rect("panel", canvas->transform(), {}, {800, 600});
    Button* inside = UiTestScene::Button("inside", panel, {}, {300, 100}, &clicks);
    int underneathClicks = 0;
    Button* underneath =
        UiTestScene::Button("underneath", canvas->transform(), {}, {300, 100}, &underneathClicks);
    // It was created after the panel and would be drawn over it. Moving it to the front of the
    // sibling list puts it below, so only the panel's inactive state can explain why it gets the
    // tap.
    underneath->transform()->SetAsFirstSibling();

    panel->gameObject()->SetActive(false);
    std::string why;
    EXPECT_FALSE(EventSystem::Tap(inside->gameObject(), &why));
    EXPECT_NE(why.find("not active"), std::string::npos) << why;
    EXPECT_EQ(EventSystem::RaycastTop({960, 540}), underneath->gameObject());
    EXPECT_TRUE(EventSystem::Tap(underneath->gameObject()));
    // Pressing by code is refused too, not just taps that come through the raycast, because the
    // parent panel is inactive.
    EXPECT_FALSE(inside->Press());

    // Active again, the inside button covers the one underneath and takes its taps.
    panel->gameObject()->SetActive(true);
    // False means that the tap missed its target, not that nothing happened: it lands on the
    // inside button, which is why clicks is already 1 on the next line. The second tap then makes
    // it 2.
    EXPECT_FALSE(EventSystem::Tap(underneath->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::Tap(inside->gameObject()));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(underneathClicks, 1);
}

TEST_F(EventSystemTest, AButtonThatTurnsItselfOffWhenPressedStillCountsTheTap)
{
    Button* button = UiTestScene::Button("once", canvas->transform(), {}, {300, 100}, &clicks);
    // This listener changes the button in the middle of its own click. The result of the tap must
    // therefore reflect that the click was delivered, not the state of the button afterwards,
    // while the second tap meets a button that is already off.
    button->onClick.Add([button] { button->SetInteractable(false); });
    std::string why;
    EXPECT_TRUE(EventSystem::Tap(button->gameObject(), &why)) << why;
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::Tap(button->gameObject(), &why));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ADisabledButtonSwallowsTheTapWithoutFiring)
{
    Button* button = UiTestScene::Button("buy", canvas->transform(), {}, {300, 100}, &clicks);
    struct Case
    {
        const char* name;
        // Called with true it puts the obstacle in place and with false it takes it away. Each
        // case has to undo itself, or the next one would fail for the wrong reason.
        std::function<void(bool)> block;
    };
    // The group sits on the canvas itself, so the button is blocked through an ancestor while its
    // own flag stays on.
    auto* group = canvas->AddComponent<CanvasGroup>();
    const Case cases[] = {
        {"not interactable", [&](bool _on) { button->SetInteractable(!_on); }},
        {"group not interactable", [&](bool _on) { group->interactable = !_on; }},
    };
    for (const Case& c : cases)
    {
        c.block(true);
        std::string why;
        EXPECT_FALSE(EventSystem::Tap(button->gameObject(), &why)) << c.name;
        EXPECT_NE(why.find("not interactable"), std::string::npos) << c.name << ": " << why;
        EXPECT_FALSE(button->Press()) << c.name;
        EXPECT_EQ(clicks, 0) << c.name;
        c.block(false);
    }
    // With both obstacles lifted the button fires again, which shows that the earlier refusals
    // left nothing behind.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheTopCanvasAndTheLabelOfAButtonRouteToTheRightHandler)
{
    Button* low = UiTestScene::Button("low", canvas->transform(), {}, {300, 100}, &clicks);
    GameObject* top = UiTestScene::Canvas(10, "Popups");
    int topClicks = 0;
    Button* high = UiTestScene::Button("high", top->transform(), {}, {300, 100}, &topClicks);
    // The label fills the whole button and is drawn above it, so it is the raycast hit. It has no
    // click handler of its own, and the tap has to climb to the parent button.
    RectTransform* label = UiTestScene::Rect("label", high->transform(), {}, {300, 100});
    label->gameObject()->AddComponent<Text>()->SetText("GO");

    EXPECT_EQ(EventSystem::RaycastTop({960, 540}), label->gameObject());
    EXPECT_TRUE(EventSystem::Tap(high->gameObject()));
    EXPECT_FALSE(EventSystem::Tap(low->gameObject())); // the tap lands on the popup instead
    // One click comes from the tap on the high button and one from the tap aimed at the low
    // button, which the popup caught.
    EXPECT_EQ(topClicks, 2);
    EXPECT_EQ(clicks, 0);

    // A lower sorting order puts the whole popup canvas beneath the first one, whatever the order
    // of creation.
    top->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_TRUE(EventSystem::Tap(low->gameObject()));
    EXPECT_EQ(clicks, 1);
    // The hits are the low button, the high button and its label. Being covered does not remove an
    // object from the full list.
    EXPECT_EQ(EventSystem::RaycastAll({960, 540}).size(), 3u);
}

TEST_F(EventSystemTest, TheSpotlightHolePassesTapsOnlyInsideItsCircle)
{
    Button* pointedAt = UiTestScene::Button("pointedAt", canvas->transform(), {0, 0}, {100, 100}, &clicks);
    int otherClicks = 0;
    Button* other = UiTestScene::Button("other", canvas->transform(), {300, 0}, {100, 100}, &otherClicks);
    Image* dim = Cover("cutout", canvas->transform(), {3840, 2160});
    auto* hole = dim->gameObject()->AddComponent<RaycastHole>();
    // The hole is centred on the screen with the dim layer. The first button lies at its middle,
    // while the other one is centred 300 pixels to the right, beyond the radius of 160.
    hole->radius = 160.0f;

    EXPECT_TRUE(EventSystem::Tap(pointedAt->gameObject()));
    EXPECT_FALSE(EventSystem::Tap(other->gameObject()));
    // At 159 pixels from the centre the point is inside the hole and between the two buttons, so
    // nothing is hit. Two pixels further out the dim layer takes it.
    EXPECT_EQ(EventSystem::RaycastTop({960 + 159, 540}), nullptr);
    EXPECT_EQ(EventSystem::RaycastTop({960 + 161, 540}), dim->gameObject());

    // The big spotlight doubles the dim layer and its hole.
    dim->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(EventSystem::Tap(other->gameObject()));
    // Without the hole the dim layer blocks over its whole area, so even the button in the middle
    // is covered.
    hole->SetEnabled(false);
    EXPECT_FALSE(EventSystem::Tap(pointedAt->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(EventSystemTest, FingersAndTheMouseReachHandlersAtTheFrameInputStep)
{
    RectTransform* pedal = UiTestScene::Rect("pedal", canvas->transform(), {600, -300}, {200, 300});
    pedal->gameObject()->AddComponent<Image>();
    auto* trigger = pedal->gameObject()->AddComponent<EventTrigger>();
    std::vector<std::string> events;
    trigger->Add(EventTrigger::Type::PointerDown, [&](PointerEventData&) { events.push_back("down"); });
    trigger->Add(EventTrigger::Type::PointerUp, [&](PointerEventData&) { events.push_back("up"); });
    // The pedal's centre is at (960 + 600, 540 - 300), which is (1560, 240).
    Vector2 at = UiTestScene::Centre(pedal);

    Input::InjectTouch(7, at, TouchPhase::Began);
    EXPECT_TRUE(events.empty()); // nothing until the frame runs
    HeadlessBackend::RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"down"}));
    // No new input arrives in these frames. The later comparison of the whole list shows that
    // holding does not repeat "down".
    HeadlessBackend::RunFrames(30); // held
    EXPECT_TRUE(EventSystem::IsPointerDown(7));
    // Sliding off the pedal still releases it.
    Input::InjectTouch(7, {100, 100}, TouchPhase::Moved);
    Input::InjectTouch(7, {100, 100}, TouchPhase::Ended);
    HeadlessBackend::RunFrames(2);
    // The release happens at (100, 100), far from the pedal, yet the object that took the press
    // gets the "up".
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));

    // The mouse's primary button drives touch 0; a press and release injected together still click.
    Button* button = UiTestScene::Button("shift", canvas->transform(), {-600, -300}, {200, 200}, &clicks);
    Vector2 b = UiTestScene::Centre(static_cast<RectTransform*>(button->transform()));
    Input::InjectPointer(b, true);
    Input::InjectPointer(b, false);
    HeadlessBackend::RunFrames(1);
    // The first frame handles only the press and the second the release, so a press and release
    // injected together are not lost. The click belongs to the release.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    HeadlessBackend::RunFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, DraggingAScrollListCancelsTheClickOfTheRowUnderTheFinger)
{
    RectTransform* view = UiTestScene::Rect("view", canvas->transform(), {}, {600, 400});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = UiTestScene::Rect("content", view, {}, {600, 0});
    // Both anchors lie on the top edge of the view and the pivot is at the top, so the content
    // takes the view's width and grows downwards as the layout group sets its height.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({0, 0});
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->fitContentSize = true;
    // The vector gets its full size up front because each button keeps a pointer to its element;
    // growing it later could move the elements and leave those pointers dangling.
    std::vector<int> rowClicks(10, 0);
    for (int i = 0; i < 10; ++i)
        UiTestScene::Button("row" + std::to_string(i), content, {}, {600, 100},
                            &rowClicks[static_cast<std::size_t>(i)]);
    scroll->content = content;
    scroll->horizontal = false;

    // Row 5 is below the view, so the mask keeps it from being tapped.
    GameObject* row5 = content->Find("row5")->gameObject();
    EXPECT_FALSE(EventSystem::Tap(row5));
    EXPECT_TRUE(EventSystem::Tap(content->Find("row1")->gameObject()));

    // A small wobble is still a tap; a longer move scrolls and cancels it.
    Vector2 start{960, 600};
    EventSystem::PointerDown(1, start);
    EventSystem::PointerMove(1, start + Vector2{0, 4});
    EventSystem::PointerUp(1, start + Vector2{0, 4});
    EXPECT_EQ(rowClicks[1], 2);
    EventSystem::PointerDown(1, start);
    EventSystem::PointerMove(1, start + Vector2{0, 150});
    auto r = EventSystem::PointerUp(1, start + Vector2{0, 150});
    // The drag cancels the click altogether: neither row 1, where the press began, nor row 2 gains
    // one. Row 1 keeps the 2 from the earlier tap and the wobble.
    EXPECT_EQ(r.clicked, nullptr);
    EXPECT_EQ(rowClicks[1], 2);
    EXPECT_EQ(rowClicks[2], 0);
    // Ten rows of 100 in a view of 400 leave 600 to scroll. The position is 1 at the top, so
    // dragging 150 gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-4f);
    // The content has moved up by 150, so row 5 now covers y 290 to 390 and its upper half shows
    // above the view's lower edge at 340.
    EXPECT_TRUE(EventSystem::Tap(row5));
}
