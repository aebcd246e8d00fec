/*
 * Checks the results screen shown after a race: what it pays, what it displays and where its
 * buttons lead. Finish builds a race, fills the shared GameFlowManager::raceResult with shift and
 * start tallies and opens the screen through the menu manager; the tests then read SaveData,
 * XpData, the menu stack and the screen's refs. Save data is static and carries over between
 * rounds of a test, so payments are measured as differences from a value read beforehand. The last
 * test drives a RaceResult directly, without a screen, to pin down the rule that a race is decided
 * and paid once.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceResult.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFreeFuel.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"

namespace
{
class EndOfRaceFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The tutorial step is static state that changes which rows and buttons react, so the
        // finished tutorial is the default here and tests that need an earlier step set it before
        // calling Finish.
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        ladder.energyCostPerRace = 3;
    }
    void TearDown() override
    {
        // The current race was built on the addresses of this fixture's ladder and opponent. gtest
        // runs TearDown before it destroys the fixture, so the static flow state is reset while
        // both still exist.
        GameFlowManager::Reset();
        TempData::Reset();
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }

    // A race of the ladder paying 500 cash and 100 XP, then the screen for its result.
    void Finish(bool _won, RaceEvent* _event = nullptr)
    {
        // Without an argument the race belongs to the fixture's ladder, with its cost of 3 fuel.
        // An event passed in is kept by address, so it must stay alive until another Finish or
        // TearDown replaces it.
        RaceEvent* event = _event != nullptr ? _event : &ladder;
        GameFlowManager::currentRace =
            std::make_unique<Race>(event, 0, TrackType::Track1Day, &opponent, Race::RaceLength::QuarterMile,
                                   500, 100, 12.0f, RaceRewardType::BaseCurrency);
        GameFlowManager::currentRaceEvent = event;
        RaceResult& result = GameFlowManager::raceResult;
        // Begin clears the tallies of an earlier Finish, which would otherwise add up when a test
        // finishes several races. The counting has to come before the screen opens, because a
        // decided result ignores further shifts.
        result.Begin();
        for (int i = 0; i < perfectShifts; ++i)
            result.AddPerfectShift();
        for (int i = 0; i < goodShifts; ++i)
            result.AddGoodShift();
        for (int i = 0; i < perfectStarts; ++i)
            result.AddPerfectStart();
        // Finish itself neither decides nor pays the result, so the changes in coins and XP that
        // the tests measure come from showing the screen.
        scene.manager->ShowEndOfRaceMenu(_won, false);
        scene.Frames();
    }
    MenuEndOfRace& Screen() { return *scene.manager->endOfRaceMenu; }
    // Dereferences without a check, so it is valid only after the screen has been shown and its
    // layout has loaded.
    EndOfRaceRefs& Refs() { return *Screen().referenceScript; }

    // 40, 20 and 30 coins.
    int perfectShifts = 2;
    int goodShifts = 2;
    int perfectStarts = 1;
    MenuTestScene scene;
    LadderRaceEvent ladder;
    Car opponent;
};
} // namespace

// The tallies come to 40 + 20 + 30 = 90 coins whatever the outcome. A win adds the race's 500 for
// 590 and gives the 100 XP; a loss leaves the 90 and no XP.
TEST_F(EndOfRaceFixture, AWinPaysCashTalliesAndXpALossOnlyTheTallies)
{
    struct Case
    {
        bool won;
        int coinsGained;
        int xpGained;
        const char* header;
        const char* winMoney;
        const char* totalMoney;
        const char* totalRep;
    };
    const Case cases[] = {
        {true, 590, 100, "YOU WON", "500", "590", "100"},
        {false, 90, 0, "YOU LOSE", "0", "90", "0"},
    };
    for (const Case& c : cases)
    {
        const int coins = SaveData::Coins();
        const int xp = XpData::XP();
        const int level = XpData::Level();
        Finish(c.won);
        ASSERT_NE(Screen().referenceScript, nullptr);
        EXPECT_EQ(SaveData::Coins() - coins, c.coinsGained) << c.header;
        // The level is compared along with the XP, so a level-up that happened to leave the same
        // XP number would still count as a change.
        const bool xpChanged = XpData::XP() != xp || XpData::Level() != level;
        EXPECT_EQ(xpChanged, c.xpGained > 0) << c.header;
        EXPECT_EQ(Refs().headerText->text(), c.header);
        EXPECT_EQ(Refs().winMoneyText->text(), c.winMoney);
        EXPECT_EQ(Refs().totalMoneyText->text(), c.totalMoney);
        EXPECT_EQ(Refs().totalRepText->text(), c.totalRep);
        EXPECT_EQ(Refs().perfectShiftsMoneyText->text(), "40");
        EXPECT_EQ(Refs().goodShiftsMoneyText->text(), "20");
        EXPECT_EQ(Refs().playerWinRibbon->activeSelf(), c.won);
        EXPECT_EQ(Refs().opponentWinRibbon->activeSelf(), !c.won);
        scene.manager->ClearToMainMenu();
        scene.Frames();
    }
}

// The rating has to be set before Finish, since the badge is filled in when the screen is shown.
TEST_F(EndOfRaceFixture, TheOpponentsBadgeShowsItsBaseRating)
{
    opponent.tier = CarTiers::Tier2;
    opponent.baseTier = 321;
    Finish(true);
    ASSERT_NE(Refs().opponentCarTier, nullptr);
    EXPECT_EQ(Refs().opponentCarTier->tierRatingText->text(), "321");
}

// Fifty perfect shifts at 20 coins make 1,000, and the 20 for good shifts and 30 for the start
// bring it to 1,050, just enough to need the separator.
TEST_F(EndOfRaceFixture, ALossTotalIsGroupedInThousands)
{
    perfectShifts = 50;
    Finish(false);
    EXPECT_EQ(Refs().totalMoneyText->text(), "1,050");
}

TEST_F(EndOfRaceFixture, ATestDriveFadesAndLocksNextAndDoubleCoins)
{
    TestDriveRaceEvent testDrive;
    Finish(true, &testDrive);
    EXPECT_FALSE(Refs().nextRaceButton->interactable());
    EXPECT_FALSE(Refs().doubleCoinsButton->interactable());
    scene.manager->ClearToMainMenu();
    // The same screen is shown again for a ladder race to prove that the lock does not stick. This
    // also replaces the pointer to testDrive in the flow state before that local goes out of
    // scope.
    Finish(true);
    EXPECT_TRUE(Refs().nextRaceButton->interactable());
    EXPECT_TRUE(Refs().doubleCoinsButton->interactable());
}

TEST_F(EndOfRaceFixture, DuringTheTutorialOnlyThreeRowsSlideInAndOnlyTheRaceButtonReacts)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::ThirdRaceWon;
    Finish(true);
    // Four seconds let the slide-in run to its end, so a row whose child is still inactive is one
    // that was left out rather than one that is late.
    scene.Seconds(4.0);
    // This reference is read again after the second Finish, so the test relies on the same layout
    // being kept when the screen is cleared and reopened.
    const auto& rows = Refs().slideInAnims;
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->transform()->GetChild(0)->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_FALSE(Refs().homeButton->interactable());
    EXPECT_FALSE(Refs().mapButton->interactable());
    EXPECT_TRUE(Refs().nextRaceButton->interactable());
    EXPECT_EQ(Refs().raceButtonText->text(), "NEXT");

    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    scene.manager->ClearToMainMenu();
    Finish(true);
    scene.Seconds(4.0);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i]->transform()->GetChild(0)->gameObject()->activeSelf()) << i;
    EXPECT_EQ(Refs().raceButtonText->text(), "RACE");
}

TEST_F(EndOfRaceFixture, ARematchWithoutTheFuelOpensTheFuelScreenAndChargesNothing)
{
    // With the popup marked as seen, the press goes on to the fuel screen. The ladder asks for 3
    // fuel and only 1 is there, so nothing may be taken.
    TempData::hasSeenFuelPopup = true;
    SaveData::SetEnergy(1);
    Finish(false);
    Refs().nextRaceButton->Press();
    scene.Frames();
    EXPECT_EQ(SaveData::Energy(), 1);
    EXPECT_EQ(scene.StackNames().back(), "MenuFuelPurchase");
    EXPECT_EQ(TempData::consecutivePlays, 2) << "a rematch counts the play once more";
}

// With a cost of 3, a tank of 3 drops to 0 and one of 5 to 2, while 2 is refused and left alone.
// The method both checks and charges, so calling it twice would take the fuel twice.
TEST_F(EndOfRaceFixture, EnoughFuelForTheNextRaceIsTakenOnlyWhenThereIsEnough)
{
    Finish(true);
    const std::pair<int, int> cases[] = {{3, 0}, {5, 2}};
    for (const auto& [before, after] : cases)
    {
        SaveData::SetEnergy(before);
        EXPECT_TRUE(Screen().EnoughEnergyForNextRace());
        EXPECT_EQ(SaveData::Energy(), after);
    }
    SaveData::SetEnergy(2);
    EXPECT_FALSE(Screen().EnoughEnergyForNextRace());
    EXPECT_EQ(SaveData::Energy(), 2);
}

TEST_F(EndOfRaceFixture, TheFreeFuelPopupOpensOnceAtTwoFuel)
{
    SaveData::SetEnergy(2);
    Finish(false);
    Refs().nextRaceButton->Press();
    scene.Frames();
    EXPECT_TRUE(TempData::hasSeenFuelPopup);
    EXPECT_EQ(scene.StackNames().back(), "MenuFreeFuel");
    EXPECT_EQ(SaveData::Energy(), 2) << "the popup comes instead of the race";

    // The fuel is still 2 and the race still costs 3, so the one thing that differs on this second
    // try is the hasSeenFuelPopup flag set by the first.
    scene.manager->ClearToMainMenu();
    Finish(false);
    Refs().nextRaceButton->Press();
    scene.Frames();
    EXPECT_EQ(scene.StackNames().back(), "MenuFuelPurchase") << "only once per run";
}

TEST_F(EndOfRaceFixture, TheBackKeyActsOnlyOnceTheTutorialIsComplete)
{
    // Any step before TutorialComplete would do here. The results staying on top and the play
    // count staying at 0 show that the key neither left the screen nor started another race.
    TutorialManager::CurrentTutorialStep = TutorialStep::GoalsViewed;
    Finish(true);
    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(scene.StackNames().back(), "MenuEndOfRace");
    EXPECT_EQ(TempData::consecutivePlays, 0);
}

// A screen opened over the results and closed again shows them again; the race still pays once.
TEST_F(EndOfRaceFixture, TheResultsShownAgainPayTheRaceOnce)
{
    // One way to leave the results and return to them. The reshow function must end with the
    // results about to be on top again, and it must work several times in a row because the loop
    // below calls it three times.
    struct Way
    {
        const char* name;
        bool won;
        int fuel;
        bool seenFreeFuel;
        std::function<void(EndOfRaceFixture&)> reshow;
    };
    const auto closeFuelScreen = [](EndOfRaceFixture& _f)
    {
        _f.scene.Frames();
        // A failed ASSERT returns from this lambda only, leaving the fuel screen open. The check
        // of the top menu in the loop below then stops the test itself.
        ASSERT_EQ(_f.scene.StackNames().back(), "MenuFuelPurchase");
        _f.scene.manager->fuelPurchaseMenu->CloseOnClick();
    };
    const Way ways[] = {
        {"a loss without fuel: NEXT opens the fuel screen and its close comes back", false, 0, true,
         [&](EndOfRaceFixture& _f)
         {
             _f.Refs().nextRaceButton->Press();
             closeFuelScreen(_f);
         }},
        {"a win: the free-fuel popup's later, then the store and back", true, 2, false,
         [](EndOfRaceFixture& _f)
         {
             // The popup opens once per run, so the flag is cleared on every pass; otherwise the
             // second pass would land on the fuel screen instead.
             TempData::hasSeenFuelPopup = false;
             _f.Refs().nextRaceButton->Press();
             _f.scene.Frames();
             ASSERT_EQ(_f.scene.StackNames().back(), "MenuFreeFuel");
             _f.scene.manager->freeFuelPopup->LaterOnClick();
             _f.scene.Frames();
             _f.scene.manager->topInfoBar->CurrencyPlusOnClick();
             _f.scene.Frames();
             ASSERT_EQ(_f.scene.StackNames().back(), "MenuStore");
             _f.scene.PressKey(engine::KeyCode::Escape);
         }},
        {"a win: the top bar's fuel button and the fuel screen's close", true, 10, true,
         [&](EndOfRaceFixture& _f)
         {
             _f.scene.manager->topInfoBar->FuelOnClick();
             closeFuelScreen(_f);
         }},
    };
    for (const Way& way : ways)
    {
        SaveData::SetEnergy(way.fuel);
        TempData::hasSeenFuelPopup = way.seenFreeFuel;
        const int coins = SaveData::Coins();
        Finish(way.won);
        // The baseline is taken after the first showing has paid, so any later difference could
        // only come from a second payment.
        const int paidCoins = SaveData::Coins();
        const int xp = XpData::XP();
        const int level = XpData::Level();
        EXPECT_EQ(paidCoins - coins, way.won ? 590 : 90) << way.name;
        for (int n = 0; n < 3; ++n)
        {
            way.reshow(*this);
            scene.Frames();
            ASSERT_EQ(scene.StackNames().back(), "MenuEndOfRace") << way.name << " #" << n;
        }
        EXPECT_EQ(SaveData::Coins(), paidCoins) << way.name;
        EXPECT_EQ(XpData::XP(), xp) << way.name;
        EXPECT_EQ(XpData::Level(), level) << way.name;
        scene.manager->ClearToMainMenu();
        scene.Frames();
    }
}

// Doubling coins repeats the 500 cash and the 40 for perfect shifts, which makes 540; the good
// shifts and the start are not paid again. A second call returns false for coins or 0 for XP and
// changes nothing.
TEST_F(EndOfRaceFixture, EachAdvertDoublingPaysOnceAndStaysTakenWhenTheResultsComeBack)
{
    Finish(true);
    RaceResult& result = GameFlowManager::raceResult;
    const int coins = SaveData::Coins();
    ASSERT_TRUE(result.DoubleCoins());
    EXPECT_EQ(SaveData::Coins() - coins, 540) << "the race's cash and the perfect shifts again";
    EXPECT_FALSE(result.DoubleCoins());
    EXPECT_EQ(SaveData::Coins() - coins, 540);

    const auto xp = [] { return std::pair{XpData::Level(), XpData::XP()}; };
    const auto before = xp();
    result.DoubleXP();
    const auto afterDouble = xp();
    EXPECT_NE(afterDouble, before);
    EXPECT_EQ(result.DoubleXP(), 0);
    EXPECT_EQ(xp(), afterDouble);

    // Back from the fuel screen the two buttons offer nothing more.
    scene.manager->DisplayMenuFuelPurchase();
    scene.Frames();
    scene.manager->fuelPurchaseMenu->CloseOnClick();
    scene.Frames();
    ASSERT_EQ(scene.StackNames().back(), "MenuEndOfRace");
    // The two used offers end differently: the XP button disappears, while the coin button stays
    // visible but cannot be pressed.
    EXPECT_FALSE(Refs().doubleRepButton->gameObject()->activeSelf());
    EXPECT_FALSE(Refs().doubleCoinsButton->interactable());
}

// One perfect shift at 20 and one good shift at 10 give 30 coins, and a second PayOut adds nothing
// to them. Begin is what reopens the result: it clears the decision, the paid mark and the
// tallies.
TEST_F(EndOfRaceFixture, ARaceResultIsDecidedAndPaidOnceAndANewRaceStartsAfresh)
{
    RaceResult result;
    result.AddPerfectShift();
    result.AddGoodShift();
    result.Decide(false, false);
    result.Decide(true, true);
    EXPECT_FALSE(result.IsWinner()) << "the first decision holds";
    result.AddPerfectShift();
    EXPECT_EQ(result.ShiftAndLaunchCoins(), 30) << "nothing counts after the finish";
    const int coins = SaveData::Coins();
    result.PayOut();
    result.PayOut();
    EXPECT_EQ(SaveData::Coins() - coins, 30);
    // The second call runs only if the first returned true, so this demands that two doublings in
    // a row never both succeed.
    EXPECT_FALSE(result.DoubleCoins() && result.DoubleCoins());
    result.Begin();
    EXPECT_FALSE(result.IsPaid());
    EXPECT_FALSE(result.IsDecided());
    EXPECT_EQ(result.ShiftAndLaunchCoins(), 0);
}
