/*
 * Drives the car upgrades menu inside a built garage scene and checks what its three panels show,
 * what a purchase costs and which tier ends up saved. The fixture picks the player's car, fills
 * the balances and finds the menu; a test then typically sets saved tiers, calls Open, chooses a
 * kind with SetMenuUpForType, presses or swipes, and lets time run. That order matters because the
 * panels are drawn from the saved tiers. Stages count from 0, a saved tier of -1 means nothing
 * fitted, and panel 1 is the middle one, between its neighbours on the ring.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"

#include "GarageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeSpan.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/UpgradePanel.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

namespace
{
using Kind = UpgradePurchaseType;
using Setting = UpgradePanel::PanelSetting;

// GoogleTest builds a new fixture object for each test, so the scene starts afresh every time. car
// and menu are plain pointers into that scene, and nothing here deletes them.
class UpgradesScreen : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use car without a
    // null check. The balances are high enough that a purchase goes through unless a test lowers
    // them.
    void SetUp() override
    {
        car = garage.roster != nullptr ? garage.roster->playerCurrentCar : nullptr;
        ASSERT_NE(car, nullptr);
        SaveData::SetCoins(1000000);
        SaveData::SetGems(100000);
        menu = garage.scene.manager->carPurchaseUpgradesMenu;
        menu->carPurchaseUIElements = GarageScene::AddStatsSection(menu->gameObject());
    }

    // Saved tiers have to be set before this call, since the opening position depends on them. The
    // layout needs a few frames before referenceScript is filled in, and Panel reads through it.
    void Open()
    {
        garage.scene.manager->ShowUpgradesMenu();
        garage.scene.Frames(4);
        ASSERT_NE(menu->referenceScript, nullptr);
    }
    UpgradePanel* Panel(int _index) const { return menu->referenceScript->upgradePanels[_index]; }
    // Pairs the kind with the stage so that one comparison checks both; {Engine, 3} is the
    // engine's fourth stage.
    std::pair<Kind, int> Shows(int _index) const
    {
        return {Panel(_index)->upgradeType, Panel(_index)->stage};
    }
    // A missing group counts as not showing.
    static bool Showing(engine::GameObject* _group) { return _group != nullptr && _group->activeSelf(); }
    // Refers to the price list for the tier of the player's car, so the expected prices follow the
    // game data instead of being written out here.
    const std::vector<CarUpgradeLevel>& Stages(Kind _kind) const
    {
        return garage.roster->GetCarUpgradeData(car->tier)->GetUpgradeListFromType(_kind);
    }
    // Gives the index of the highest fitted stage, so the next stage to buy is this value plus
    // one.
    int Fitted(Kind _kind) const { return menu->GetSavedUpgradeTierFromType(_kind); }

    GarageScene garage;
    Car* car = nullptr;
    MenuCarPurchaseUpgrades* menu = nullptr;
};
} // namespace

TEST(UpgradesRing, PositionsMapToKindAndStage)
{
    // The ring has 28 slots: engine 0 to 4, turbo 5 to 9, intake 10 to 14, nitro 15 to 17, body 18
    // to 22 and transmission 23 to 27. Nitro has three stages and the others five, so dividing a
    // position by five would not find its kind. Positions outside the ring fall back to the
    // engine's first stage: -1 does not wrap to 27.
    const std::pair<int, std::pair<Kind, int>> cases[] = {
        {0, {Kind::Engine, 0}},        {4, {Kind::Engine, 4}},  {5, {Kind::Turbo, 0}},
        {14, {Kind::Intake, 4}},       {17, {Kind::Nitro, 2}},  {18, {Kind::Body, 0}},
        {27, {Kind::Transmission, 4}}, {28, {Kind::Engine, 0}}, {-1, {Kind::Engine, 0}},
    };
    for (const auto& [position, expected] : cases)
        EXPECT_EQ(MenuCarPurchaseUpgrades::GetUpgradeFromPosition(position), expected) << position;
    // The neighbour lookup does wrap, in both directions: true steps forward and false steps back.
    // None gets the same forward neighbour as the engine would.
    EXPECT_EQ(MenuCarPurchaseUpgrades::GetAdjacentType(Kind::Engine, false), Kind::Transmission);
    EXPECT_EQ(MenuCarPurchaseUpgrades::GetAdjacentType(Kind::Transmission, true), Kind::Engine);
    EXPECT_EQ(MenuCarPurchaseUpgrades::GetAdjacentType(Kind::None, true), Kind::Turbo);
    EXPECT_EQ(MenuCarPurchaseUpgrades::DeliveryMinutes(CarTiers::Tier3), 90);
}

TEST(UpgradePanelTexts, LockedAndCountdownTexts)
{
    // The number shown is the argument plus two: one to reach the next stage, one to count from 1
    // instead of 0. So -1 gives 1 and 2 gives 4.
    EXPECT_EQ(UpgradePanel::LockedTextFor(-1), "FIT STAGE\n1 FIRST");
    EXPECT_EQ(UpgradePanel::LockedTextFor(2), "FIT STAGE\n4 FIRST");
    // The 5345 seconds split into 89 minutes and 5 seconds. Hours are not split off, so two hours
    // read as 120 minutes.
    EXPECT_EQ(UpgradePanel::ImportTextFor(engine::TimeSpan::FromSeconds(89 * 60 + 5)), "ARRIVES IN:\n89m 5s");
    EXPECT_EQ(UpgradePanel::ImportTextFor(engine::TimeSpan::FromHours(2)), "ARRIVES IN:\n120m 0s");
    EXPECT_STREQ(UpgradePanel::DescriptionFor(Kind::None), "INCREASE POWER");
    EXPECT_STREQ(UpgradePanel::DescriptionFor(Kind::Body), "REDUCE WEIGHT");
}

TEST_F(UpgradesScreen, AFreshCarOpensOnTheCheapestFirstStageReadyToBuy)
{
    Open();
    Kind cheapest = Kind::Engine;
    int best = Stages(Kind::Engine)[0].baseCurrencyPrice;
    // Works out the expected kind by hand. The strict comparison keeps the earlier kind when two
    // prices are equal.
    for (Kind kind : {Kind::Turbo, Kind::Intake, Kind::Nitro, Kind::Body, Kind::Transmission})
        if (Fitted(kind) == -1 && Stages(kind)[0].baseCurrencyPrice < best)
        {
            best = Stages(kind)[0].baseCurrencyPrice;
            cheapest = kind;
        }
    // The search starts from the engine without looking at its tier, so this confirms that the
    // kind found has nothing fitted.
    ASSERT_EQ(Fitted(cheapest), -1);
    EXPECT_EQ(Shows(1), std::make_pair(cheapest, 0));
    EXPECT_TRUE(Showing(Panel(1)->purchaseGO));
    EXPECT_EQ(Panel(1)->basePriceText->text(), std::to_string(best));
}

TEST_F(UpgradesScreen, TheRingWrapsAroundBetweenTransmissionAndEngine)
{
    car->saveData->SetEngineUpgradeTier(-1);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    EXPECT_EQ(Shows(0), std::make_pair(Kind::Transmission, 4));
    // The override counts stages from 1: transmission stage 5 is index 4, at position 23 + 4 = 27.
    // It wins over the engine passed to the set-up that follows.
    menu->OverrideShownPanel(Kind::Transmission, 5);
    menu->SetMenuUpForType(Kind::Engine);
    EXPECT_EQ(Shows(1), std::make_pair(Kind::Transmission, 4));
    EXPECT_EQ(Shows(2), std::make_pair(Kind::Engine, 0));
    EXPECT_EQ(menu->currentPosition, 27);
}

TEST_F(UpgradesScreen, AFullyFittedKindShowsItsTopStageFitted)
{
    // Tier 4 is the last body stage, so there is no next one to offer and the menu stays on it
    // instead of moving on to the transmission.
    car->saveData->SetBodyUpgradeTier(4);
    Open();
    menu->SetMenuUpForType(Kind::Body);
    EXPECT_EQ(Shows(1), std::make_pair(Kind::Body, 4));
    EXPECT_TRUE(Showing(Panel(1)->equippedGO));
    EXPECT_EQ(Shows(0), std::make_pair(Kind::Body, 3));
    // A stage below the fitted tier shows none of these three groups.
    EXPECT_FALSE(Showing(Panel(0)->equippedGO) || Showing(Panel(0)->purchaseGO) ||
                 Showing(Panel(0)->lockedGO));
    EXPECT_EQ(Shows(2), std::make_pair(Kind::Transmission, 0));
}

TEST_F(UpgradesScreen, StageFourForCoinsIsDeliveredLaterAndTheRingStays)
{
    car->saveData->SetEngineUpgradeTier(2);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    ASSERT_EQ(Shows(1), std::make_pair(Kind::Engine, 3));
    const int coins = SaveData::Coins();
    ASSERT_TRUE(Panel(1)->purchaseButtonCoins->Press());
    EXPECT_EQ(SaveData::Coins(), coins - Stages(Kind::Engine)[3].baseCurrencyPrice);
    // Paying with coins starts a timer here; the saved tier stays at 2 until the delivery arrives.
    EXPECT_EQ(Fitted(Kind::Engine), 2);
    ASSERT_TRUE(garage.timers->IsUpgradeInProgress(Kind::Engine, car->carType));
    const double minutes = garage.timers->GetTimeRemaining(Kind::Engine, car->carType).TotalMinutes();
    // The tolerance of 0.1 minutes, or six seconds, allows for time passing between the press and
    // this reading.
    EXPECT_NEAR(minutes, MenuCarPurchaseUpgrades::DeliveryMinutes(car->tier), 0.1);
    EXPECT_TRUE(Showing(Panel(1)->importGO));
    // Gives the ring time to turn, as it does after a stage is fitted at once; still being at
    // position 3 shows that it did not.
    garage.scene.Seconds(1.0);
    EXPECT_EQ(menu->currentPosition, 3);

    // The delivery arrives: the same stage is drawn fitted.
    garage.timers->DeliverUpgradeNow(Kind::Engine, car->carType);
    EXPECT_EQ(Fitted(Kind::Engine), 3);
    EXPECT_TRUE(Showing(Panel(1)->equippedGO));
}

TEST_F(UpgradesScreen, GemsFitAtOnceAndTheRingAdvancesHalfASecondLater)
{
    car->saveData->SetEngineUpgradeTier(2);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    const int gems = SaveData::Gems();
    ASSERT_TRUE(Panel(1)->purchaseButtonGems->Press());
    // This is the same stage that takes a delivery when paid for with coins. Gems fit it within
    // the press, with no frame run in between.
    EXPECT_EQ(SaveData::Gems(), gems - Stages(Kind::Engine)[3].premiumCurrencyPrice);
    EXPECT_EQ(Fitted(Kind::Engine), 3);
    EXPECT_TRUE(Showing(Panel(1)->equippedGO));
    EXPECT_EQ(Shows(2), std::make_pair(Kind::Engine, 4));
    // A swipe during the wait is ignored.
    menu->HandleSwipe(nullptr, Swipe::SwipeDirection::Left);
    garage.scene.Seconds(0.3);
    EXPECT_EQ(menu->currentPosition, 3);
    // At 0.3 seconds the ring has not moved yet; 1.8 seconds in total cover both the wait and the
    // turn. Ending at 4 and not 5 shows that the swipe was not added on top.
    garage.scene.Seconds(1.5);
    EXPECT_EQ(menu->currentPosition, 4);
    EXPECT_EQ(Shows(1), std::make_pair(Kind::Engine, 4));
    EXPECT_TRUE(Showing(Panel(1)->purchaseGO));
    EXPECT_FALSE(menu->swiping);
}

TEST_F(UpgradesScreen, ALastStageMovesTheRightPanelToTheNextKindWithoutTurning)
{
    car->saveData->SetIntakeUpgradeTier(3);
    Open();
    menu->SetMenuUpForType(Kind::Intake);
    ASSERT_TRUE(Panel(1)->purchaseButtonGems->Press());
    // The last intake stage sits at position 14, so the slot to its right is 15, nitro's first
    // stage. The ring then stays put, because intake has no further stage to move on to.
    EXPECT_EQ(Shows(2), std::make_pair(Kind::Nitro, 0));
    garage.scene.Seconds(1.5);
    EXPECT_EQ(menu->currentPosition, 14);
}

TEST_F(UpgradesScreen, AShortageChangesNothing)
{
    car->saveData->SetEngineUpgradeTier(-1);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    // One coin below the price, set after the panel was drawn with its purchase group, so the
    // press itself has to refuse. Its result is not checked; what counts is that balance, tier and
    // panel stay as they were.
    SaveData::SetCoins(Stages(Kind::Engine)[0].baseCurrencyPrice - 1);
    const int coins = SaveData::Coins();
    Panel(1)->purchaseButtonCoins->Press();
    EXPECT_EQ(SaveData::Coins(), coins);
    EXPECT_EQ(Fitted(Kind::Engine), -1);
    EXPECT_TRUE(Showing(Panel(1)->purchaseGO));
}

TEST_F(UpgradesScreen, SwipesTurnTheRingBothWaysAndSnapToTheSlots)
{
    car->saveData->SetEngineUpgradeTier(-1);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    // After a turn, index 1 has to sit in the middle slot again, because the Shows checks rely on
    // the indexes meaning left, middle and right.
    const engine::Vector3 middle = Panel(1)->transform()->localPosition();
    // A right swipe goes back one slot, from 0 round to 27; a left swipe goes forward, from 27 to
    // 0.
    menu->HandleSwipe(nullptr, Swipe::SwipeDirection::Right);
    garage.scene.Seconds(1.0);
    EXPECT_EQ(menu->currentPosition, 27);
    EXPECT_EQ(Shows(1), std::make_pair(Kind::Transmission, 4));
    EXPECT_EQ(Shows(0), std::make_pair(Kind::Transmission, 3));
    EXPECT_EQ(Panel(1)->transform()->localPosition(), middle);
    menu->HandleSwipe(nullptr, Swipe::SwipeDirection::Left);
    garage.scene.Seconds(1.0);
    EXPECT_EQ(menu->currentPosition, 0);
    EXPECT_EQ(Shows(2), std::make_pair(Kind::Engine, 1));
    EXPECT_EQ(Panel(1)->transform()->localPosition(), middle);
}

TEST_F(UpgradesScreen, SwipesWaitForTheThirdRaceWin)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::RacesSelected;
    Open();
    // The opening position depends on prices and fitted tiers, so it is read here and not written
    // as a number.
    const int position = menu->currentPosition;
    menu->HandleSwipe(nullptr, Swipe::SwipeDirection::Left);
    garage.scene.Seconds(1.0);
    EXPECT_EQ(menu->currentPosition, position);
}

TEST_F(UpgradesScreen, APanelInDeliveryTurnsFittedOnceTheTimeIsUp)
{
    car->saveData->SetTurboUpgradeTier(2);
    Open();
    menu->SetMenuUpForType(Kind::Turbo);
    ASSERT_TRUE(Panel(1)->purchaseButtonCoins->Press());
    ASSERT_TRUE(Showing(Panel(1)->importGO));
    // The delivery goes without the screen hearing of it (say, for another car's record).
    garage.timers->ResetTimerManager();
    // Nothing reports the arrival, so the panel has to notice by itself that its timer is gone.
    // The check covers the drawing, not the saved tier.
    garage.scene.Seconds(2.5);
    EXPECT_TRUE(Showing(Panel(1)->equippedGO));
}

TEST_F(UpgradesScreen, ASecondSetUpDropsThePreviousPurchaseAction)
{
    car->saveData->SetEngineUpgradeTier(-1);
    car->saveData->SetTurboUpgradeTier(-1);
    Open();
    menu->SetMenuUpForType(Kind::Engine);
    UpgradePanel* middle = Panel(1);
    // This call passes no purchase action, so the one left by SetMenuUpForType has to be gone. If
    // it stayed, the press would buy the stage, as the balance is ample, and the tier would become
    // 0.
    middle->SetUpPanel(Kind::Engine, 0, -1, Setting::Unlocked);
    middle->purchaseButtonCoins->Press();
    EXPECT_EQ(Fitted(Kind::Engine), -1);
}

TEST_F(UpgradesScreen, TheDeviceBackKeyKeepsThePositionAndTheBackButtonDoesNot)
{
    car->saveData->SetEngineUpgradeTier(-1);
    Open();
    // Body stage 2, counted from 1, is position 18 + 1 = 19. Finding 19 again after reopening
    // shows that the position was kept and not chosen anew.
    menu->OverrideShownPanel(Kind::Body, 2);
    menu->SetMenuUpForType(Kind::Engine);
    ASSERT_EQ(menu->currentPosition, 19);
    garage.scene.PressKey(engine::KeyCode::Escape);
    garage.scene.manager->ShowUpgradesMenu();
    garage.scene.Frames();
    EXPECT_EQ(menu->currentPosition, 19);
    menu->referenceScript->backButton->Press();
    garage.scene.manager->ShowUpgradesMenu();
    garage.scene.Frames();
    EXPECT_NE(menu->currentPosition, 19);
}

TEST_F(UpgradesScreen, AKindButtonDismissesItsShowingBadge)
{
    auto* notifications = engine::GameObject::Create("Badges")->AddComponent<NotificationsManager>();
    notifications->OnAwake();
    Open();
    notifications->enginesDismissed = false;
    // The badge is shown by hand because the press is meant to dismiss one that is showing. The
    // flag starts false, so a true value has to come from the press.
    menu->referenceScript->engineNotification->SetActive(true);
    menu->referenceScript->engineButton->Press();
    EXPECT_TRUE(notifications->enginesDismissed);
}

// A stage fitted while the screen shows, bought here or delivered later, fills its kind's pip at once.
TEST_F(UpgradesScreen, AFittedStageFillsItsPipAndMarksTheNext)
{
    auto* sprites = engine::GameObject::Create("Sprites")->AddComponent<MenuSprites>();
    sprites->OnAwake();
    sprites->blankUpgradePip = "Blank";
    sprites->nextUpgradePip = "Next";
    sprites->upgradedUpgradePip = "Upgraded";
    car->saveData->SetTurboUpgradeTier(-1);
    car->saveData->SetEngineUpgradeTier(2);
    Open();
    menu->SetMenuUpForType(Kind::Turbo);
    const std::vector<engine::Image*>& turbo = menu->referenceScript->turboUpgradePips;
    const std::vector<engine::Image*>& engine = menu->referenceScript->engineUpgradePips;
    ASSERT_EQ(turbo.size(), 5u);
    ASSERT_EQ(turbo[0]->sprite, "Next");

    // The first stage bought with coins is fitted without a delivery, unlike the fourth, so the
    // pips move on within two frames.
    ASSERT_TRUE(Panel(1)->purchaseButtonCoins->Press());
    garage.scene.Frames(2);
    ASSERT_EQ(Fitted(Kind::Turbo), 0);
    EXPECT_EQ(turbo[0]->sprite, "Upgraded");
    EXPECT_EQ(turbo[1]->sprite, "Next");
    EXPECT_EQ(turbo[2]->sprite, "Blank");

    // A delivery fits the engine's fourth stage through the car itself.
    ASSERT_EQ(engine[3]->sprite, "Next");
    // Raises the saved tier from 2 to 3 with no press and no frame run, so the pips have to follow
    // the change in the car itself.
    car->UpgradeCar(Stages(Kind::Engine), Kind::Engine);
    ASSERT_EQ(Fitted(Kind::Engine), 3);
    EXPECT_EQ(engine[3]->sprite, "Upgraded");
    EXPECT_EQ(engine[4]->sprite, "Next");
}
