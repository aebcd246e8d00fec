#include <memory>
#include <string>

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
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"

namespace
{
class EndOfRaceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        ladder.energyCostPerRace = 3;
        TempData::perfectShiftCoinsEarned = 40;
        TempData::goodShiftCoinsEarned = 20;
        TempData::perfectStartCoinsEarned = 30;
    }
    void TearDown() override
    {
        GameFlowManager::Reset();
        TempData::Reset();
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }

    // A race of the ladder paying 500 cash and 100 XP, then the screen for its result.
    void Finish(bool _won, RaceEvent* _event = nullptr)
    {
        RaceEvent* event = _event != nullptr ? _event : &ladder;
        GameFlowManager::currentRace =
            std::make_unique<Race>(event, 0, TrackType::Track1Day, &opponent, Race::RaceLength::QuarterMile, 500, 100,
                                   12.0f, RaceRewardType::BaseCurrency);
        GameFlowManager::currentRaceEvent = event;
        scene.manager->ShowEndOfRaceMenu(_won, false);
        scene.Frames();
    }
    MenuEndOfRace& Screen() { return *scene.manager->endOfRaceMenu; }
    EndOfRaceRefs& Refs() { return *Screen().referenceScript; }

    MenuTestScene scene;
    LadderRaceEvent ladder;
    Car opponent;
};
} // namespace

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

TEST_F(EndOfRaceFixture, TheOpponentsBadgeShowsItsBaseRating)
{
    opponent.tier = CarTiers::Tier2;
    opponent.baseTier = 321;
    Finish(true);
    ASSERT_NE(Refs().opponentCarTier, nullptr);
    EXPECT_EQ(Refs().opponentCarTier->tierRatingText->text(), "321");
}

TEST_F(EndOfRaceFixture, ALossTotalIsGroupedInThousands)
{
    TempData::perfectShiftCoinsEarned = 1000;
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
    Finish(true);
    EXPECT_TRUE(Refs().nextRaceButton->interactable());
    EXPECT_TRUE(Refs().doubleCoinsButton->interactable());
}

TEST_F(EndOfRaceFixture, DuringTheTutorialOnlyThreeRowsSlideInAndOnlyTheRaceButtonReacts)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::ThirdRaceWon;
    Finish(true);
    scene.Seconds(4.0);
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
    TempData::hasSeenFuelPopup = true;
    SaveData::SetEnergy(1);
    Finish(false);
    Refs().nextRaceButton->Press();
    scene.Frames();
    EXPECT_EQ(SaveData::Energy(), 1);
    EXPECT_EQ(scene.StackNames().back(), "MenuFuelPurchase");
    EXPECT_EQ(TempData::consecutivePlays, 2) << "a rematch counts the play once more";
}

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

    scene.manager->ClearToMainMenu();
    Finish(false);
    Refs().nextRaceButton->Press();
    scene.Frames();
    EXPECT_EQ(scene.StackNames().back(), "MenuFuelPurchase") << "only once per run";
}

TEST_F(EndOfRaceFixture, TheBackKeyActsOnlyOnceTheTutorialIsComplete)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::GoalsViewed;
    Finish(true);
    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(scene.StackNames().back(), "MenuEndOfRace");
    EXPECT_EQ(TempData::consecutivePlays, 0);
}
