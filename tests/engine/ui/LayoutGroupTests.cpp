/*
 * Checks where the vertical, horizontal and grid layout groups place their children and how fitted
 * groups size themselves. Each test sets up a group and its children, triggers a rebuild and
 * compares world rectangles in screen pixels with y pointing up. Changes to children or settings
 * show only after a rebuild, so each check follows one.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace
{
class LayoutGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        canvas = UiTestScene::Canvas();
    }
    void TearDown() override { Engine::ResetAll(); }

    // A 1000 x 800 panel centred on the screen: x 460..1460, y 140..940.
    RectTransform* Panel() { return UiTestScene::Rect("panel", canvas->transform(), {}, {1000, 800}); }

    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(LayoutGroupTest, AVerticalGroupStacksActiveChildrenBySiblingOrder)
{
    RectTransform* panel = Panel();
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: 1000 - 10 - 20 leaves an inner width of 970. The
    // bottom value does not show here, as the rows are stacked from the top.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    // The odd starting position is there to be overwritten, since the group decides where its
    // children go.
    RectTransform* a = UiTestScene::Rect("a", panel, {123, 456}, {200, 100});
    RectTransform* hidden = UiTestScene::Rect("hidden", panel, {}, {200, 300});
    RectTransform* b = UiTestScene::Rect("b", panel, {}, {400, 50});
    hidden->gameObject()->SetActive(false);

    LayoutGroup::Rebuild(panel);
    // Inner width 970 from x 470; rows centred across it, stacked from y 940 - 30 down.
    EXPECT_EQ(a->worldRect(), Rect(470 + (970 - 200) / 2.0f, 910 - 100, 200, 100));
    // The inactive child takes neither height nor spacing, so only a single gap of 5 separates a
    // from b.
    EXPECT_EQ(b->worldRect(), Rect(470 + (970 - 400) / 2.0f, 910 - 100 - 5 - 50, 400, 50));

    // Reordering and re-activating take effect at the next rebuild.
    hidden->gameObject()->SetActive(true);
    b->SetAsFirstSibling();
    LayoutGroup::RebuildAll();
    EXPECT_EQ(b->worldRect().yMax(), 910.0f);
    EXPECT_EQ(a->worldRect().yMax(), 910.0f - 50 - 5);
    EXPECT_EQ(hidden->worldRect().yMax(), 910.0f - 50 - 5 - 100 - 5);
}

TEST_F(LayoutGroupTest, AHorizontalGroupAlignsAndControlsSizesWhenAsked)
{
    RectTransform* panel = Panel();
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childAlignment = TextAnchor::MiddleRight;
    RectTransform* a = UiTestScene::Rect("a", panel, {}, {100, 100});
    RectTransform* b = UiTestScene::Rect("b", panel, {}, {200, 50});
    LayoutGroup::Rebuild(panel);
    // The row is 100 + 10 + 200 = 310 wide and ends at the panel's right edge, 1460, so a starts
    // at 1150. Each child is centred on y 540 by its own height.
    EXPECT_EQ(a->worldRect(), Rect(1460 - 310, 540 - 50, 100, 100));
    EXPECT_EQ(b->worldRect(), Rect(1460 - 200, 540 - 25, 200, 50));

    group->childControlHeight = true;
    auto* label = b->gameObject()->AddComponent<Text>();
    label->SetText("ABCD"); // 4 x 10 wide at size 20
    label->fontSize = 20;
    group->childControlWidth = true;
    LayoutGroup::Rebuild(panel);
    // Controlled height stretches the child over the panel's full 800, and controlled width takes
    // the text's 40, giving x 1420 to 1460.
    EXPECT_EQ(b->worldRect(), Rect(1460 - 40, 140, 40, 800));
    EXPECT_EQ(a->worldRect().width, 100.0f); // no text, no group: its own width
}

TEST_F(LayoutGroupTest, FittedListsGrowWithTheirRowsAndGridsFillRowByRow)
{
    RectTransform* panel = Panel();
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {20, 10};
    for (int i = 0; i < 7; ++i)
        UiTestScene::Rect("tile" + std::to_string(i), panel, {}, {1, 1});
    LayoutGroup::Rebuild(panel);
    // (1000 + 20) / 320 = 3 columns.
    EXPECT_EQ(grid->Columns(7), 3);
    // Tile 4 is in the second column of the second row: x is 460 + 320 = 780, and its top is one
    // cell and one gap below 940, at 730.
    EXPECT_EQ(static_cast<RectTransform*>(panel->GetChild(4))->worldRect(),
              Rect(460 + 320, 940 - 210 - 200, 300, 200));

    // A list that fits its content, inside a list that fits its rows.
    RectTransform* outer = UiTestScene::Rect("outer", canvas->transform(), {}, {500, 10});
    auto* outerList = outer->gameObject()->AddComponent<VerticalLayoutGroup>();
    outerList->fitContentSize = true;
    RectTransform* inner = UiTestScene::Rect("inner", outer, {}, {500, 10});
    auto* innerList = inner->gameObject()->AddComponent<VerticalLayoutGroup>();
    innerList->fitContentSize = true;
    innerList->spacing = 10;
    for (int i = 0; i < 3; ++i)
        UiTestScene::Rect("row" + std::to_string(i), inner, {}, {500, 100});
    UiTestScene::Rect("footer", outer, {}, {500, 40});
    LayoutGroup::RebuildAll();
    // Three rows of 100 and two gaps of 10 make 320. The outer list adds the footer's 40 to that,
    // so its 360 comes out right only if the inner height is settled first.
    EXPECT_FLOAT_EQ(inner->size().y, 320.0f);
    EXPECT_FLOAT_EQ(outer->size().y, 360.0f);
    // The footer ends exactly at the outer list's lower edge, which shows that the children were
    // placed with the fitted height and not the initial 10.
    EXPECT_FLOAT_EQ(static_cast<RectTransform*>(outer->Find("footer"))->worldRect().yMin(),
                    outer->worldRect().yMin());
}
