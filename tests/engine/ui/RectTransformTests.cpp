/*
 * Checks how anchors, pivot, offsets, canvas scale and parenting turn into rectangles on the
 * screen. Each test sets values on a rectangle and at once reads back its world rectangle, corners
 * or hit test, without running a frame or a rebuild. Expected values are screen pixels with the
 * origin at the bottom left, on a 1920 x 1080 screen unless the test sets another size.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace
{
class RectTransformTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }
};

// The tolerance of a thousandth of a pixel absorbs rounding from scaling and pivots. The label
// tells which case failed when many share one loop.
void ExpectRect(const Rect& _actual, const Rect& _expected, const char* _label)
{
    EXPECT_NEAR(_actual.x, _expected.x, 1e-3f) << _label;
    EXPECT_NEAR(_actual.y, _expected.y, 1e-3f) << _label;
    EXPECT_NEAR(_actual.width, _expected.width, 1e-3f) << _label;
    EXPECT_NEAR(_actual.height, _expected.height, 1e-3f) << _label;
}

struct PlacementCase
{
    const char* name;
    // Anchors are fractions of the parent and the pivot a fraction of the rectangle itself, while
    // position and size delta are canvas units.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // screen pixels, y up
};
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleOnTheScreen)
{
    // In "pivot top-right, moved" the pivot lands on (960 + 10, 540 - 20) = (970, 520), and
    // subtracting the size of 200 x 100 gives (770, 420). When the anchors are apart, the size
    // delta is added to the span between them: "stretched, inset 50" is 1920 - 100 = 1820 wide.
    const PlacementCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"pivot bottom-left", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 100}, {960, 540, 200, 100}},
        {"pivot top-right, moved",
         {.5f, .5f},
         {.5f, .5f},
         {1, 1},
         {10, -20},
         {200, 100},
         {770, 420, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 60}, {100, 100}, {50, 60, 100, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1810, 1020, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        {"stretched, inset 50", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -100}, {50, 50, 1820, 980}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 960, 1920, 120}},
        {"quarter anchors", {.25f, 0}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {480, 0, 960, 540}},
        {"off screen below",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, -2000},
         {100, 100},
         {910, -1510, 100, 100}},
    };
    GameObject* canvas = UiTestScene::Canvas();
    for (const auto& c : cases)
    {
        auto* rt = UiTestScene::Rect(c.name, canvas->transform(), {}, {});
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.anchoredPosition);
        rt->SetSizeDelta(c.sizeDelta);
        ExpectRect(rt->worldRect(), c.expected, c.name);
        // One coordinate is taken from each corner: left from 0, top from 1, right from 2 and
        // bottom from 3. This fits an order that runs clockwise from the bottom left.
        auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.expected.xMin(), 1e-3f) << c.name;
        EXPECT_NEAR(corners[1].y, c.expected.yMax(), 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].x, c.expected.xMax(), 1e-3f) << c.name;
        EXPECT_NEAR(corners[3].y, c.expected.yMin(), 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors)
{
    GameObject* canvas = UiTestScene::Canvas();
    auto* toast = UiTestScene::Rect("toast", canvas->transform(), {}, {});
    toast->SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot makes the check stricter, because the offsets describe the edges and
    // must not depend on the pivot.
    toast->SetPivot({0.3f, 0.8f});
    toast->SetOffsetMin({100, 100});
    toast->SetOffsetMax({0, 0});
    ExpectRect(toast->worldRect(), {100, 100, 1820, 980}, "toast");
    EXPECT_EQ(toast->offsetMin(), Vector2(100, 100));
    EXPECT_NEAR(toast->offsetMax().x, 0.0f, 1e-4f);
    EXPECT_NEAR(toast->offsetMax().y, 0.0f, 1e-4f);
    EXPECT_EQ(toast->anchorMin(), Vector2(0, 0));

    // A panel moved by its anchored position keeps its size; its offsets move with it.
    toast->SetAnchoredPosition(toast->anchoredPosition() + Vector2{0, -2000});
    ExpectRect(toast->worldRect(), {100, -1900, 1820, 980}, "slid");
    // The lower edge was 100 above its anchor, and 100 - 2000 = -1900.
    EXPECT_NEAR(toast->offsetMin().y, -1900.0f, 1e-3f);

    toast->StretchToParent();
    ExpectRect(toast->worldRect(), {0, 0, 1920, 1080}, "stretched");
}

TEST_F(RectTransformTest, CanvasScalesToTheReferenceResolution)
{
    // Both sides shrink by the same ratio, 1280 / 1920 = 720 / 1080 = 2/3. The panel's offset of
    // 300 becomes 200 pixels and its size 200 x 100.
    Screen::SetSize(1280, 720);
    GameObject* canvas = UiTestScene::Canvas();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 2.0f / 3.0f, 1e-5f);
    auto* panel = UiTestScene::Rect("panel", canvas->transform(), {300, 0}, {300, 150});
    ExpectRect(panel->worldRect(), {640 + 200 - 100, 360 - 50, 200, 100}, "720p");

    // A wider phone keeps the height at 1080 canvas units and widens the canvas.
    Screen::SetSize(2400, 1080);
    auto* full = UiTestScene::Rect("full", canvas->transform(), {}, {});
    full->StretchToParent();
    EXPECT_NEAR(full->size().x, 2400.0f, 1e-3f);
    ExpectRect(full->worldRect(), {0, 0, 2400, 1080}, "wide");
    // The panel was not touched after the screen changed, yet its rectangle follows: the scale is
    // now 1 and the centre is at 1200 + 300 = 1500.
    ExpectRect(panel->worldRect(), {1200 + 300 - 150, 540 - 75, 300, 150}, "wide panel");
}

TEST_F(RectTransformTest, WorldPlacementIsRightAtOnceAfterParentingAndScaling)
{
    GameObject* canvas = UiTestScene::Canvas();
    // The frame is centred on x 500 and spans x 0 to 1000 over the full screen height, so its
    // bottom-right corner is (1000, 0).
    auto* frame = UiTestScene::Rect("frame", canvas->transform(), {-460, 0}, {1000, 1080});
    auto* row = UiTestScene::Rect("row", canvas->transform(), {0, 0}, {200, 100});
    row->SetAnchors({1, 0}, {1, 0});
    row->SetAnchoredPosition({-100, 50});

    // Keeping local values: the anchored position now counts from the frame's bottom-right corner.
    row->SetParent(frame, false);
    // The centre is (1000 - 100, 0 + 50) = (900, 50), which puts the left edge at 800 and the
    // bottom at 0.
    ExpectRect(row->worldRect(), {800, 0, 200, 100}, "kept local");

    // Keeping the world placement.
    auto* other = UiTestScene::Rect("other", canvas->transform(), {100, 100}, {50, 50});
    other->SetParent(frame, true);
    // Its centre was (960 + 100, 540 + 100) = (1060, 640) before the move, and the new parent must
    // not change that.
    ExpectRect(other->worldRect(), {1035, 615, 50, 50}, "kept world");

    frame->SetLocalScale({2, 2, 1});
    EXPECT_NEAR(row->worldRect().width, 400.0f, 1e-3f);
    // The scale works around the pivot in the middle of the frame, so the centre stays while the
    // child doubles its width.
    EXPECT_NEAR(UiTestScene::Centre(frame).x, 500.0f, 1e-3f);

    // Setting a world position moves the anchored position to match.
    row->SetPosition({960, 540, 0});
    EXPECT_NEAR(UiTestScene::Centre(row).x, 960.0f, 1e-3f);
    EXPECT_NEAR(UiTestScene::Centre(row).y, 540.0f, 1e-3f);
}

TEST_F(RectTransformTest, ContainsFollowsRotationAndScale)
{
    GameObject* canvas = UiTestScene::Canvas();
    auto* needle = UiTestScene::Rect("needle", canvas->transform(), {}, {200, 100});
    // The needle covers x 860 to 1060 and y 490 to 590. Both test points are 90 from the centre:
    // inside the half width of 100 but outside the half height of 50, so a quarter turn swaps the
    // answers.
    EXPECT_TRUE(needle->ContainsWorldPoint({1050, 540}));
    EXPECT_FALSE(needle->ContainsWorldPoint({960, 630}));

    needle->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(needle->ContainsWorldPoint({1050, 540}));
    EXPECT_TRUE(needle->ContainsWorldPoint({960, 630}));

    // A zero scale leaves no area, so even the centre point is not contained.
    needle->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(needle->ContainsWorldPoint({960, 540}));
}
