/*
 * Drives the header bar through its whole life: the delayed build of its layout, the group
 * visibility of each style, the fuel countdown, the level-up popups, and the XP and car displays.
 * A test usually sets the static save and tutorial state first, asks for a show, and runs frames
 * until referenceScript points to the built layout, because there are no widgets to inspect before
 * that. Later changes reach the bar through SaveData writes, direct calls or the passing of scene
 * time. CurrentTutorialStep overrides or disables parts of a style, so tests that check styles or
 * buttons set it explicitly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuComponentsScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/EnergySystem.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"

using Style = TopInfoBar::HeaderBarStyle;

namespace
{
// Reads activeSelf, the object's own switch. Whether the bar as a whole is up is therefore asked
// separately, through mainPanel.
bool Shown(engine::GameObject* _object)
{
    return _object->activeSelf();
}
bool Shown(engine::Component* _component)
{
    return _component->gameObject()->activeSelf();
}

// Show only requests the layout, and the frames afterwards let it arrive. The null check is an
// EXPECT because the fatal gtest macros cannot be used in a function that returns a value. The
// returned reference belongs to the scene's bar and must not be used after the scene is gone.
TopInfoBarRefs& ShowBar(MenuComponentsScene& _scene, Style _style = Style::All)
{
    _scene.topBar->Show(_style, true);
    _scene.Frames();
    EXPECT_NE(_scene.topBar->referenceScript, nullptr);
    return *_scene.topBar->referenceScript;
}
} // namespace

TEST(TopInfoBar, FuelAboveTheCapShowsTheGoldBarWithoutPipOrCountdown)
{
    MenuComponentsScene scene;
    // With 15 fuel the normal bar is held at full and the surplus goes to the gold bar, which
    // stands at half.
    SaveData::SetEnergy(15);
    SaveData::SetCoins(12345);
    SaveData::SetGems(7);
    TopInfoBarRefs& bar = ShowBar(scene);
    EXPECT_FLOAT_EQ(bar.fuelBar->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(bar.goldFuelBar->fillAmount(), 0.5f);
    EXPECT_EQ(bar.fuelIcon->sprite, "goldFuel");
    EXPECT_FALSE(Shown(bar.pipTracker));
    EXPECT_EQ(bar.playerBaseCurrencyText->text(), "<sprite name=\"Coin\">12,345");
    EXPECT_EQ(bar.playerPremiumCurrencyText->text(), "<sprite name=\"Gem\">7");
    // A marker text: a running countdown would overwrite it within these two seconds.
    bar.fuelTimerText->SetText("untouched");
    scene.Seconds(2.0);
    EXPECT_EQ(bar.fuelTimerText->text(), "untouched");

    // Every currency write refreshes the bar.
    SaveData::SetGems(1500);
    EXPECT_EQ(bar.playerPremiumCurrencyText->text(), "<sprite name=\"Gem\">1,500");
}

TEST(TopInfoBar, FuelBelowTheCapPlacesThePipAndCountsDownEverySecond)
{
    MenuComponentsScene scene;
    // The countdown takes its time from the energy system, so this has to exist before the bar is
    // shown.
    auto* energy = engine::GameObject::Create("Energy")->AddComponent<EnergySystem>();
    ASSERT_EQ(EnergySystem::Instance, energy);
    SaveData::SetEnergy(3);
    TopInfoBarRefs& bar = ShowBar(scene);
    EXPECT_TRUE(Shown(bar.pipTracker));
    EXPECT_FLOAT_EQ(bar.pipTracker->anchoredPosition().x, 113.5f);
    EXPECT_FLOAT_EQ(bar.pipTracker->anchoredPosition().y, -8.36f);
    EXPECT_FLOAT_EQ(bar.goldFuelBar->fillAmount(), 0.0f);
    EXPECT_EQ(bar.fuelIcon->sprite, "blueFuel");

    // Worked out afresh on each call, because the time left shrinks as the scene runs. Minutes are
    // cut to a whole number and seconds are the remainder without a leading zero, so 125 seconds
    // read as "2m 5s".
    auto expected = [&]
    {
        const engine::TimeSpan left = energy->GetEnergyRefreshTime();
        return std::to_string(static_cast<int>(left.TotalMinutes())) + "m " + std::to_string(left.Seconds()) +
               "s";
    };
    EXPECT_EQ(bar.fuelTimerText->text(), expected()) << "written at once, not after the first second";
    bar.fuelTimerText->SetText("");
    // Slightly more than a second, so that a once-per-second update has certainly happened after
    // the text was emptied.
    scene.Seconds(1.1);
    EXPECT_EQ(bar.fuelTimerText->text(), expected());

    scene.topBar->Hide();
    EXPECT_FALSE(Shown(bar.mainPanel));
    bar.fuelTimerText->SetText("stopped");
    scene.Seconds(2.0);
    EXPECT_EQ(bar.fuelTimerText->text(), "stopped") << "the countdown stops with the bar";
}

TEST(TopInfoBar, StylesFollowTheTableAndTheTutorialForcesCashOnly)
{
    MenuComponentsScene scene;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    TopInfoBarRefs& bar = ShowBar(scene, Style::CashShop);
    struct Case
    {
        Style style;
        bool level, fuel, car, cash, plus;
    };
    // All rows run on the same bar, so a style has to switch groups off as well as on.
    // LevelFuelShop, for example, must remove the cash texts that CashShop has just shown.
    const std::vector<Case> cases = {
        {Style::CashOnly, false, false, false, true, false},
        {Style::CashShop, false, false, false, true, true},
        {Style::LevelFuelShop, true, true, false, false, true},
        {Style::LevelCashShop, true, false, false, true, true},
        {Style::LevelFuelCashShop, true, true, false, true, true},
        {Style::All, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        // The second argument controls the gradient, which therefore stays hidden in every row.
        scene.topBar->Show(c.style, false);
        const int s = static_cast<int>(c.style);
        EXPECT_EQ(Shown(bar.userLevelArea), c.level) << s;
        EXPECT_EQ(Shown(bar.fuelButton), c.fuel) << s;
        EXPECT_EQ(Shown(bar.carInfoArea), c.car) << s;
        EXPECT_EQ(Shown(bar.playerBaseCurrencyText), c.cash) << s;
        EXPECT_EQ(Shown(bar.playerPremiumCurrencyText), c.cash) << s;
        EXPECT_EQ(Shown(bar.currencyPlusButton), c.plus) << s;
        EXPECT_FALSE(Shown(bar.gradient));
        EXPECT_TRUE(bar.fuelButton->interactable());
    }
    // None and unknown values leave every group as it was.
    scene.topBar->SetStyle(Style::None);
    scene.topBar->SetStyle(static_cast<Style>(9));
    EXPECT_TRUE(Shown(bar.carInfoArea));

    // At this step the requested style is kept, but the fuel and plus buttons stop responding.
    TutorialManager::CurrentTutorialStep = TutorialStep::LadderRaceButtonClicked;
    scene.topBar->Show(Style::LevelFuelCashShop, true);
    EXPECT_TRUE(Shown(bar.userLevelArea));
    EXPECT_FALSE(bar.fuelButton->interactable());
    EXPECT_FALSE(bar.currencyPlusButton->interactable());

    // Here the requested style is replaced: only the cash texts remain, as in the CashOnly row.
    TutorialManager::CurrentTutorialStep = static_cast<TutorialStep>(7);
    scene.topBar->Show(Style::LevelFuelCashShop, true);
    EXPECT_FALSE(Shown(bar.userLevelArea));
    EXPECT_FALSE(Shown(bar.fuelButton));
    EXPECT_TRUE(Shown(bar.playerBaseCurrencyText));
    EXPECT_FALSE(Shown(bar.currencyPlusButton));
}

// The same call is made twice and only the tutorial step changes, so the step alone decides
// whether the fuel menu opens.
TEST(TopInfoBar, TheFuelButtonWorksOnlyOnceTheTutorialIsComplete)
{
    MenuComponentsScene scene;
    TutorialManager::CurrentTutorialStep = TutorialStep::GoalsViewed;
    ShowBar(scene);
    scene.topBar->FuelOnClick();
    EXPECT_TRUE(scene.manager->MenuStack().empty());
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    scene.topBar->FuelOnClick();
    ASSERT_EQ(scene.manager->MenuStack().size(), 1u);
    EXPECT_EQ(scene.manager->MenuStack().back(), scene.manager->fuelPurchaseMenu);
}

TEST(TopInfoBar, ShowsWhileBuildingAreDroppedAndAnEarlyHideIsNotKept)
{
    MenuComponentsScene scene;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    // A hide before anything was built (the tutorial race's display) must not hide the first bar.
    scene.topBar->Hide();
    scene.topBar->Show(Style::CashOnly, true);
    // This arrives while the first request is still building. Were it honoured, the level area
    // would show, since All includes it and CashOnly does not.
    scene.topBar->Show(Style::All, true);
    scene.Frames();
    TopInfoBarRefs* bar = scene.topBar->referenceScript;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(scene.manager->currentMenus.size(), 1u) << "built once";
    EXPECT_TRUE(Shown(bar->mainPanel));
    EXPECT_FALSE(Shown(bar->userLevelArea)) << "the first request's style is the one used";

    // A hide that arrives while a build is under way keeps the arriving bar hidden.
    MenuComponentsScene second;
    second.topBar->Show(Style::All, true);
    second.topBar->Hide();
    second.Frames();
    ASSERT_NE(second.topBar->referenceScript, nullptr);
    EXPECT_FALSE(Shown(second.topBar->referenceScript->mainPanel));
    // No frames are needed this time: the layout exists, so the show applies at once and also
    // clears the remembered hide.
    second.topBar->Show(Style::All, true);
    EXPECT_TRUE(Shown(second.topBar->referenceScript->mainPanel));
}

TEST(TopInfoBar, LevelUpChainGrantsEachLevelOnePopupAtATime)
{
    MenuComponentsScene scene;
    TopInfoBarRefs& bar = ShowBar(scene);
    int completions = 0;
    // No levels gained means no popup, and the callback runs before the call returns.
    scene.topBar->DisplayLevelUp(0, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Shown(bar.levelUpAnim));

    // The level is already 7 when two level-ups are displayed, so the chain starts at 7 - 2 = 5
    // and ends at 6.
    XpData::SetLevel(7);
    // Starting from nothing makes the balances equal to the sum of the rewards paid so far.
    SaveData::SetCoins(0);
    SaveData::SetGems(0);
    const XpData::LevelData five = XpData::GetReward(5);
    const XpData::LevelData six = XpData::GetReward(6);
    scene.topBar->DisplayLevelUp(2, [&] { ++completions; });
    EXPECT_TRUE(Shown(bar.levelUpAnim));
    EXPECT_EQ(bar.levelUpLevelText->text(), "5");
    EXPECT_EQ(bar.levelUpCashText->text(), std::to_string(five.cashReward));
    EXPECT_EQ(bar.levelUpGoldText->text(), std::to_string(five.goldReward));
    // The reward is paid when its popup appears, not when the player continues.
    EXPECT_EQ(SaveData::Coins(), five.cashReward);
    ASSERT_TRUE(bar.levelUpContinueButton->Press());
    EXPECT_EQ(bar.levelUpLevelText->text(), "6");
    EXPECT_EQ(SaveData::Coins(), five.cashReward + six.cashReward);
    EXPECT_EQ(SaveData::Gems(), five.goldReward + six.goldReward);
    EXPECT_EQ(completions, 1);
    // The second press ends the chain. Only now does the callback run, raising the count that the
    // empty chain had left at 1.
    ASSERT_TRUE(bar.levelUpContinueButton->Press());
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(Shown(bar.levelUpAnim));
    EXPECT_EQ(SaveData::Coins(), five.cashReward + six.cashReward) << "no level is paid twice";
}

// With no bar there is no button to press, so the callback must run straight away or the caller
// would wait for good.
TEST(TopInfoBar, ALevelUpChainBeforeTheBarExistsStillCompletes)
{
    MenuComponentsScene scene;
    int completions = 0;
    scene.topBar->DisplayLevelUp(1, [&] { ++completions; });
    EXPECT_EQ(completions, 1);
}

TEST(TopInfoBar, XpBarAndTierTickUp)
{
    MenuComponentsScene scene;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    TopInfoBarRefs& bar = ShowBar(scene);
    XpData::SetLevel(4);
    XpData::SetXP(XpData::GetXPForLevel() / 2);
    scene.topBar->UpdateXpBar();
    EXPECT_EQ(bar.xpLevelText->text(), "4");
    // Compared with the computed progress and not with 0.5, so rounding in the halved XP does not
    // matter.
    EXPECT_NEAR(bar.expSlider->fillAmount(), XpData::GetProgressForLevel(), 1e-6);

    engine::Text* rating = bar.currentCarTierItem->tierRatingText;
    // The tick-up is a coroutine and needs a component to run on. The scene's clock component
    // serves, and the first value is already visible before any time passes.
    scene.root->GetComponent<MenuComponentsClock>()->StartCoroutine(scene.topBar->TickUpTierRating());
    EXPECT_EQ(rating->text(), "100");
    EXPECT_EQ(rating->color, engine::Color::green());
    // The rating has climbed from 100 to 105 by now. The green text outlasts the climb and is
    // checked for black a second later.
    scene.Seconds(2.6);
    EXPECT_EQ(rating->text(), "105");
    scene.Seconds(1.0);
    EXPECT_EQ(rating->color, engine::Color::black());
}

TEST(TopInfoBar, UpdateCarShowsTheCarAreaWhateverTheStyleOnceSpritesExist)
{
    MenuComponentsScene scene;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    TopInfoBarRefs& bar = ShowBar(scene, Style::CashShop);
    EXPECT_FALSE(Shown(bar.carInfoArea));
    Car car;
    car.carType = CarType::ToyodaGTX;
    car.tier = CarTiers::Tier2;
    car.upgradedTierRating = 321;
    // The style hides the car area, yet updating the car brings it up until the next show.
    scene.topBar->UpdateCar(&car);
    EXPECT_TRUE(Shown(bar.carInfoArea));
    EXPECT_EQ(bar.carIcon->sprite, "icon5");
    EXPECT_EQ(bar.currentCarTierItem->tierText->text(), "T2");
    EXPECT_EQ(bar.currentCarTierItem->tierRatingText->text(), "321");
    scene.topBar->Show(Style::CashShop, true);
    EXPECT_FALSE(Shown(bar.carInfoArea)) << "the next show re-applies the style";

    // Without the sprite holder the car area stays hidden.
    MenuSprites::Instance = nullptr;
    scene.topBar->UpdateCar(&car);
    EXPECT_FALSE(Shown(bar.carInfoArea));
    // Instance is static, so it is pointed back at the holder the scene still has.
    MenuSprites::Instance = scene.sprites;
}
