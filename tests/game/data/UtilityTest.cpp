/*
 * Checks small helpers: a reusable real-time wait, text splitting, forgiving list lookups, random
 * picks, fading a group and duplicating an object. The tests are independent and build their own
 * game objects. Where a result depends on time or chance they steer it, by running counted frames
 * with the time scale at 0 or by fixing a random draw beforehand.
 */
#include "GameDataTest.h"

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Rendering/EnvironmentManager.h"
#include "game/Scripts/Rendering/GraphicalQuality.h"
#include "game/Scripts/Utility/ExtensionMethods.h"
#include "game/Scripts/Utility/GenericExtensions.h"
#include "game/Scripts/Utility/TransparencyHandler.h"
#include "game/Scripts/Utility/WaitForSecondsRealtimeCacheable.h"

using engine::GameObject;
using engine::Vector3;

namespace
{
class UtilityTest : public GameDataTest
{
};

TEST_F(UtilityTest, ACachedRealTimeWaitRestartsAndIgnoresTheTimeScale)
{
    auto* host = GameObject::Create("Host")->AddComponent<engine::MonoHost>();
    int ticks = 0;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // local that lasts as long as the frames run below.
    auto routine = [&]() -> engine::Coroutine
    {
        while (true)
        {
            co_await TempData::waitRealtimeOneSecond.Start();
            ++ticks;
        }
    };
    RunFrames(300); // five seconds of play before the wait is first used
    host->StartCoroutine(routine());
    engine::Time::SetTimeScale(0.0f);
    // At 60 frames a second, 50 frames are about 0.83 s and 65 about 1.08 s, so the first tick
    // falls between the two checks. A wait that counted from its creation would have ended at
    // once, after the five seconds above.
    RunFrames(50);
    EXPECT_EQ(ticks, 0) << "a full second from the restart, not from creation";
    RunFrames(15);
    EXPECT_EQ(ticks, 1);
    RunFrames(60);
    EXPECT_EQ(ticks, 2) << "one cached object serves every wait";
}

TEST_F(UtilityTest, PascalCaseNamesSplitIntoWords)
{
    // A run of digits stays together, and in a run of capitals the last one starts the next word:
    // ABCDef gives ABC and Def.
    const std::array<std::pair<const char*, const char*>, 8> cases = {{
        {"Track1Day", "Track 1 Day"},
        {"HalfMile", "Half Mile"},
        {"Tier12", "Tier 12"},
        {"ABCDef", "ABC Def"},
        {"A", "A"},
        {"", ""},
        {"already spaced", "already spaced"},
        {"Flapship", "Flapship"},
    }};
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ExtensionMethods::PascalSplit(input), expected) << input;
    EXPECT_EQ(ExtensionMethods::ToSplitString(GraphicalQuality::Flapship), "Flapship");
    EXPECT_EQ(ExtensionMethods::ToSplitString(42), "");
}

TEST_F(UtilityTest, SplitKeepsEmptyPieces)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(ExtensionMethods::Split("", ';'), Parts{""});
    // There is one piece more than there are separators: three here, so four pieces, the last one
    // empty. The extra parentheses keep the macro from taking the commas in the braces as its own.
    EXPECT_EQ(ExtensionMethods::Split("a||b|", '|'), (Parts{"a", "", "b", ""}));
    EXPECT_EQ(ExtensionMethods::Split("1_2", '|'), Parts{"1_2"});
}

TEST_F(UtilityTest, RangesAndListPicks)
{
    EXPECT_TRUE(ExtensionMethods::IsBetween(0.5f, 0.5f, 0.9f));
    EXPECT_TRUE(ExtensionMethods::IsBetween(0.9f, 0.5f, 0.9f));
    EXPECT_FALSE(ExtensionMethods::IsBetween(0.91f, 0.5f, 0.9f));

    std::vector<int> list = {10, 20, 30};
    const std::array<int, 3> array = {1, 2, 3};
    int plain[] = {7, 8, 9};
    // Index 7 is past the three entries, so the last or the first one is returned. Index 3 on the
    // array is the nearest such case, and -1 counts as outside too.
    EXPECT_EQ(ExtensionMethods::IndexOrLast(list, 7), 30);
    EXPECT_EQ(ExtensionMethods::IndexOrFirst(list, 7), 10);
    EXPECT_EQ(ExtensionMethods::IndexOrFirst(list, 1), 20);
    EXPECT_EQ(ExtensionMethods::IndexOrLast(array, 3), 3);
    EXPECT_EQ(ExtensionMethods::IndexOrFirst(plain, -1), 7);

    // The forced 2 decides the next pick, giving the third entry. The loop after it checks that an
    // index equal to the size, 3, does not come back.
    engine::Random::ForceNextInts({2});
    EXPECT_EQ(GenericExtensions::Random(list), 30);
    for (int i = 0; i < 50; ++i)
    {
        const int index = GenericExtensions::RandomIndex(list);
        EXPECT_TRUE(index >= 0 && index < 3) << index;
    }
    EXPECT_TRUE(GenericExtensions::EqualsAny(GraphicalQuality::Low, GraphicalQuality::Unknown,
                                             GraphicalQuality::Low));
    EXPECT_FALSE(GenericExtensions::EqualsAny(3, 1, 2));
}

TEST_F(UtilityTest, TransparencyTogglesOnceEachWayIncludingInactiveChildren)
{
    GameObject* group = GameObject::CreateWith<engine::RectTransform>("Group");
    auto* image = GameObject::CreateWith<engine::RectTransform>("Icon", group->transform())
                      ->AddComponent<engine::Image>();
    GameObject* hidden = GameObject::CreateWith<engine::RectTransform>("Hidden", group->transform());
    hidden->SetActive(false);
    auto* label = hidden->AddComponent<engine::Text>();
    // Added last, because it collects the images and texts of the children present at this point,
    // and the inactive one must be among them.
    auto* handler = group->AddComponent<TransparencyHandler>();
    ASSERT_EQ(handler->childImages.size(), 1u);
    ASSERT_EQ(handler->childText.size(), 1u);

    handler->ToggleTransparency(true, 0.25f);
    // The group is already transparent, so this second call is ignored. Going back sets alpha to 1
    // whatever value is passed, which is why 0.7 does not appear below.
    handler->ToggleTransparency(true, 0.5f);
    EXPECT_EQ(image->color.a, 0.25f) << "the first alpha stays";
    EXPECT_EQ(label->color.a, 0.25f);
    EXPECT_TRUE(handler->isTransparent);
    handler->ToggleTransparency(false, 0.7f);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_FALSE(handler->isTransparent);
}

TEST_F(UtilityTest, ADuplicatedTileSitsBesideItsSource)
{
    GameObject* list = GameObject::CreateWith<engine::RectTransform>("List");
    GameObject* tile = GameObject::CreateWith<engine::RectTransform>("Tile", list->transform());
    auto* rect = static_cast<engine::RectTransform*>(tile->transform());
    rect->SetAnchoredPosition({40, -12});
    rect->SetSizeDelta({200, 80});
    rect->SetLocalScale({1.5f, 1.5f, 1});
    auto* icon = tile->AddComponent<engine::Image>();

    engine::Image* copy = GenericExtensions::Duplicate(icon);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, icon);
    auto* copyRect = static_cast<engine::RectTransform*>(copy->transform());
    EXPECT_EQ(copyRect->parent(), list->transform());
    EXPECT_EQ(copyRect->anchoredPosition().x, 40);
    EXPECT_EQ(copyRect->anchoredPosition().y, -12);
    EXPECT_EQ(copyRect->sizeDelta().x, 200);
    EXPECT_EQ(copyRect->localScale().x, 1.5f);

    // A world object keeps its world placement under the same parent.
    GameObject* stand = GameObject::Create("Stand");
    stand->transform()->SetPosition({10, 0, 0});
    GameObject* car = GameObject::Create("Car", stand->transform());
    // Under a parent at x = 10 the local x of 1 gives 11 in the world. A copy that took the local
    // position for a world one would land at 1.
    car->transform()->SetLocalPosition({1, 2, 3});
    auto* marker = car->AddComponent<EnvironmentManager>();
    EnvironmentManager* carCopy = GenericExtensions::Duplicate(marker);
    ASSERT_NE(carCopy, nullptr);
    EXPECT_EQ(carCopy->transform()->parent(), stand->transform());
    EXPECT_EQ(carCopy->transform()->position().x, 11);
    EXPECT_EQ(carCopy->transform()->position().z, 3);
}
} // namespace
