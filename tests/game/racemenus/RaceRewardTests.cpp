// The two race-menu widgets no flow uses yet: the reward line and the intro cover.
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/RaceIntroOverlay.h"
#include "game/Scripts/NMenu/MenuComponents/RaceReward.h"
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

TEST(RaceRewardTest, CoinsGemsAndXPShowWithTheirSpritesAndOtherKindsHideTheWidget)
{
    MenuTestScene scene;
    // The reward widget is never handed this component, so it has to find the sprite names through
    // shared state; they must be filled in before SetupReward runs.
    auto* sprites = engine::GameObject::Create("Sprites")->AddComponent<MenuSprites>();
    sprites->OnAwake();
    sprites->coinRewardSprite = "Coin";
    sprites->premiumCurrencyRewardSprite = "Gem";
    sprites->xpRewardSprite = "XP";
    engine::GameObject* widget = engine::GameObject::Create("Reward");
    auto* reward = widget->AddComponent<RaceReward>();
    reward->rewardQtyText = engine::GameObject::Create("Qty")->AddComponent<engine::Text>();
    reward->rewardTypeText = engine::GameObject::Create("Type")->AddComponent<engine::Text>();
    reward->rewardImage = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
    reward->doubleRewardButton = engine::GameObject::Create("Double")->AddComponent<engine::Button>();

    struct Case
    {
        RaceRewardType type;
        bool shown;
        const char* label;
        const char* sprite;
    };
    for (const Case& c :
         {Case{RaceRewardType::BaseCurrency, true, "COINS", "Coin"},
          Case{RaceRewardType::PremiumCurrency, true, "GEMS", "Gem"},
          Case{RaceRewardType::XP, true, "XP", "XP"}, Case{RaceRewardType::Car, false, nullptr, nullptr},
          Case{RaceRewardType::None, false, nullptr, nullptr}})
    {
        // The button is switched back on before each case, so finding it off afterwards proves
        // that SetupReward hid it this time, for hidden kinds too.
        reward->doubleRewardButton->gameObject()->SetActive(true);
        reward->SetupReward(c.type, 250);
        EXPECT_EQ(widget->activeSelf(), c.shown) << static_cast<int>(c.type);
        // The amount is stored and written even when the widget hides itself, as it does for a car
        // or no reward.
        EXPECT_EQ(reward->rewardQty, 250);
        EXPECT_EQ(reward->rewardQtyText->text(), "250");
        EXPECT_FALSE(reward->doubleRewardButton->gameObject()->activeSelf());
        // The hidden kinds have null labels and sprites, which must not be compared with a string.
        if (c.shown)
        {
            EXPECT_EQ(reward->rewardTypeText->text(), c.label);
            EXPECT_EQ(reward->rewardImage->sprite, c.sprite);
        }
    }
}

TEST(RaceIntroOverlayTest, TheCoverIsBuiltOnceAndShownAgainOnLaterCalls)
{
    MenuTestScene scene;
    auto* overlay = engine::GameObject::Create("Intro")->AddComponent<RaceIntroOverlay>();
    overlay->menuPrefab.assetGUID = "LoadingScreen";
    overlay->menuPrefab.runtimeKey = "Prefabs/Menus/LoadingScreen.prefab.json";
    overlay->Show(nullptr, {});
    // The second call comes before any frame has run, so it must not start another layout while
    // the first may still be loading.
    overlay->Show(nullptr, {});
    scene.Frames();
    ASSERT_NE(overlay->referenceScript, nullptr);
    LoadingScreenRefs* first = overlay->referenceScript;
    EXPECT_TRUE(first->gameObject()->activeSelf());
    // Hiding the cover by hand makes the last check meaningful: the next Show has to turn this
    // same object on again, and does so without waiting for a frame.
    first->gameObject()->SetActive(false);
    overlay->Show(nullptr, {});
    EXPECT_EQ(overlay->referenceScript, first) << "one layout for the run";
    EXPECT_TRUE(first->gameObject()->activeSelf());
}
