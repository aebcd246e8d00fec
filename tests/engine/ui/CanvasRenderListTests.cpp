/*
 * Builds the list of things to draw from small canvases and checks its order and each item's final
 * look. Sprites, colours, positions and clips are compared after the effects of button state,
 * group alpha, text layout and masks have been worked in. The list is a snapshot: after a change
 * to the scene or the pointer it has to be built again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace
{
class CanvasRenderListTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }
};

std::vector<std::string> Names(const std::vector<UIDrawItem>& _items)
{
    std::vector<std::string> out;
    for (const auto& i : _items)
        out.push_back(i.object->name);
    return out;
}

// Returns a reference into the given list, so the result must not outlive it; with a temporary
// list it is good only within the same expression. A missing name is recorded as a failure and
// yields an empty item, so the test can go on.
const UIDrawItem& ItemOf(const std::vector<UIDrawItem>& _items, const std::string& _name)
{
    for (const auto& i : _items)
        if (i.object->name == _name)
            return i;
    static UIDrawItem none;
    ADD_FAILURE() << "no item " << _name;
    return none;
}
} // namespace

TEST_F(CanvasRenderListTest, ItemsComeInDrawingOrderWithTheirLookWorkedOut)
{
    // Made before the menu but with 5 against its 0, so the toast coming last shows that this
    // number decides and not the order of creation.
    GameObject* popups = UiTestScene::Canvas(5, "Popups");
    GameObject* menu = UiTestScene::Canvas(0, "Menu");
    RectTransform* panel = UiTestScene::Rect("panel", menu->transform(), {}, {800, 600});
    panel->gameObject()->AddComponent<Image>()->sprite = "ui/panel";
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* buy = UiTestScene::Button("buy", panel, {0, -200}, {300, 100}, nullptr);
    buy->transition = Selectable::Transition::SpriteSwap;
    buy->spriteState.pressedSprite = "ui/buyPressed";
    static_cast<Image*>(buy->targetGraphic)->sprite = "ui/buy";
    Button* locked = UiTestScene::Button("locked", panel, {0, 0}, {300, 100}, nullptr);
    locked->SetInteractable(false);
    RectTransform* hidden = UiTestScene::Rect("hidden", panel, {}, {10, 10});
    hidden->gameObject()->AddComponent<Image>();
    // An inactive object must leave no item, so this name is missing from the expected list.
    hidden->gameObject()->SetActive(false);
    RectTransform* title = UiTestScene::Rect("title", panel, {0, 250}, {400, 48});
    auto* text = title->gameObject()->AddComponent<Text>();
    text->SetText("<color=#66ff00>+50</color> <sprite name=\"Coin\">");
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    RectTransform* toast = UiTestScene::Rect("toast", popups->transform(), {}, {200, 50});
    toast->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.8f};

    // The panel is centred at (960, 540) and the button sits 200 below that, so this point is the
    // button's centre.
    EventSystem::PointerDown(0, {960, 340}); // hold the buy button
    std::vector<UIDrawItem> items = CanvasRenderList::Build();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"panel", "buy", "locked", "title", "toast"}));

    EXPECT_EQ(ItemOf(items, "panel").sprite, "ui/panel");
    EXPECT_FLOAT_EQ(ItemOf(items, "panel").color.a, 0.5f);
    EXPECT_EQ(ItemOf(items, "buy").sprite, "ui/buyPressed");
    const UIDrawItem& lockedItem = ItemOf(items, "locked");
    EXPECT_NEAR(lockedItem.color.a, 0.25f, 1e-5f); // the disabled tint's half alpha, times the group's
    EXPECT_NEAR(lockedItem.color.r, 0.784f, 1e-3f);
    // Centred on the screen: 960 - 100 = 860 and 540 - 25 = 515.
    EXPECT_EQ(ItemOf(items, "toast").bounds, Rect(860, 515, 200, 50));

    // "+50 " is 4 characters of 20 pixels and the coin 40: 120 wide, centred in 400 from x 760.
    const UIDrawItem& t = ItemOf(items, "title");
    // The pieces are the coloured "+50", the space after it and the coin.
    ASSERT_EQ(t.pieces.size(), 3u);
    EXPECT_EQ(t.pieces[0].text, "+50");
    // Hex 66 is 102, and 102 / 255 = 0.4. The alpha of 0.5 comes from the panel's group.
    EXPECT_EQ(t.pieces[0].color, (Color{0.4f, 1.0f, 0.0f, 0.5f}));
    // The free space is 400 - 120 = 280, and half of it, 140, lies to the left of the text.
    EXPECT_NEAR(t.pieces[0].position.x, 760 + 140.0f, 1e-3f);
    EXPECT_NEAR(t.pieces[0].position.y, 790 + 24.0f, 1e-3f); // one 48-high line fills the box
    EXPECT_EQ(t.pieces[2].sprite, "Coin");
    // The coin follows four characters of 20 pixels, hence the further 80.
    EXPECT_NEAR(t.pieces[2].position.x, 760 + 140.0f + 80.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.pieces[2].size, 40.0f);
    EventSystem::PointerUp(0, {960, 340});
    EXPECT_EQ(ItemOf(CanvasRenderList::Build(), "buy").sprite, "ui/buy");

    // A mask cuts what is under it; a rectangle scaled to nothing is not drawn.
    panel->gameObject()->AddComponent<RectMask>();
    toast->SetLocalScale({1, 0, 1});
    items = CanvasRenderList::Build();
    EXPECT_TRUE(ItemOf(items, "buy").clipped);
    // The clip is the panel's own rectangle: 960 - 400 = 560 and 540 - 300 = 240, with its size of
    // 800 x 600. The panel carries the mask and is not cut by it.
    EXPECT_EQ(ItemOf(items, "buy").clip, Rect(560, 240, 800, 600));
    EXPECT_FALSE(ItemOf(items, "panel").clipped);
    // Only the flattened toast is gone from the earlier five; masked items stay in the list.
    EXPECT_EQ(items.size(), 4u);
}
