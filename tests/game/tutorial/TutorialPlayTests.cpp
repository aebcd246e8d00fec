// A brand-new save played from scene 0 through every tutorial step by a player who only taps what the
// overlay shows and drives the races with the display's buttons.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/reflect/EnumNames.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "tests/game/tutorial/TutorialPlay.h"

namespace
{
std::string Name(TutorialStep _step)
{
    return std::string(engine::EnumToString(_step));
}

// One race as the player met it.
struct RacePlayed
{
    TutorialStep stepAtStart;
    std::string track;
    RaceEventTypes kind;
    Car* playerCar = nullptr;
    bool finished = false;
    bool won = false;
    bool nitroFired = false;
    TutorialStep stepAtFinish = TutorialStep::FirstStart;
};

// A change of the saved step, and the step in memory when it was written.
struct SavedStep
{
    std::string saved;
    TutorialStep current;
};

class TutorialPlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        play.observers.push_back([this] { Observe(); });
    }
    void TearDown() override { GameFlowManager::Reset(); }

    void Observe()
    {
        const std::string saved = engine::PreferenceStore::GetString("CurrentTutorialStep", "");
        if (saved != lastSaved)
            savedSteps.push_back({saved, TutorialPlay::Step()});
        lastSaved = saved;

        const int coins = SaveData::Coins();
        if (coins - lastCoins == 51500)
            ++grants;
        lastCoins = coins;

        RaceGameplayManager* race = RaceGameplayManager::Instance;
        if (race != nullptr && race != lastRace && race->playerController != nullptr &&
            GameFlowManager::currentRace)
        {
            lastRace = race;
            const Race& record = *GameFlowManager::currentRace;
            races.push_back(
                {TutorialPlay::Step(), record.trackToRace.SceneName(),
                 record.raceEvent != nullptr ? record.raceEvent->RaceEventType() : RaceEventTypes::NONE,
                 race->playerController->carData});
            play.run.nitroTapped = false;
        }
        if (race != nullptr && race == lastRace && !races.empty() && !races.back().finished &&
            race->hasPlayerFinished)
        {
            RacePlayed& r = races.back();
            r.finished = true;
            r.won = race->playerWonRace;
            r.nitroFired = race->playerController->nitroStatus != CarController::NitroStatus::NotYetUsedNitro;
            r.stepAtFinish = TutorialPlay::Step();
        }
        if (race == nullptr)
            lastRace = nullptr;
    }

    // Plays on until the step is reached, with what the screens and the race are doing on failure.
    void PlayTo(TutorialStep _step, double _seconds)
    {
        ASSERT_TRUE(play.RunUntilStep(_step, _seconds))
            << "stuck at step " << Name(TutorialPlay::Step()) << " waiting for " << Name(_step) << "; "
            << FlowRun::Describe() << "; waiting on " << play.waitingOn << "; last taps: " << LastTaps()
            << (play.run.refusedTaps.empty() ? std::string()
                                             : "; refused in a race: " + play.run.refusedTaps.back())
            << (play.refusedTaps.empty() ? std::string() : "; refused: " + play.refusedTaps.back());
    }

    std::string LastTaps() const
    {
        std::string text;
        const std::size_t from = play.taps.size() > 6 ? play.taps.size() - 6 : 0;
        for (std::size_t i = from; i < play.taps.size(); ++i)
            text += play.taps[i] + "; ";
        return text;
    }

    TutorialPlay play;
    std::vector<SavedStep> savedSteps;
    std::vector<RacePlayed> races;
    std::string lastSaved;
    int lastCoins = 0;
    int grants = 0;
    RaceGameplayManager* lastRace = nullptr;
};
} // namespace

TEST_F(TutorialPlayTest, ABrandNewSaveIsLedThroughEveryStepToTheEnd)
{
    ASSERT_TRUE(play.run.host->Boot());
    lastCoins = SaveData::Coins();

    // The first race: the night track, the lent car the remote value picks, no opponent on show.
    PlayTo(TutorialStep::FirstTap, 30.0);
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].track, "Track1Night");
    TutorialManager* tutorial = TutorialManager::Instance;
    ASSERT_NE(tutorial, nullptr);
    ASSERT_FALSE(tutorial->tutorialRacePlayerCars.empty());
    EXPECT_EQ(races[0].playerCar,
              tutorial->tutorialRacePlayerCars[static_cast<std::size_t>(QMRemoteConfigData::TutorialCar())]);
    EXPECT_EQ(races[0].kind, RaceEventTypes::Regulation);

    // The grant arrives with the race's end, once; the main menu then asks for a car.
    PlayTo(TutorialStep::OwnCarTextProgressed, 120.0);
    EXPECT_TRUE(races[0].finished);
    EXPECT_EQ(SaveData::Coins(), 53500);

    // The dealership: the fourth tier-1 car, bought with coins.
    PlayTo(TutorialStep::FirstCarBought, 60.0);
    Car* firstCar = CarsManager::Instance->playerCurrentCar;
    ASSERT_NE(firstCar, nullptr);
    EXPECT_EQ(firstCar->tier, CarTiers::Tier1);
    EXPECT_TRUE(firstCar->saveData->IsBought());
    const std::vector<Car*>& tier1 =
        CarsManager::Instance->userPlayableCars[CarTiers::Tier1][CarCategory::Amateur];
    ASSERT_GT(tier1.size(), 3u);
    EXPECT_EQ(firstCar, tier1[3]) << "the dealership's fourth tier-1 car";
    EXPECT_LT(SaveData::Coins(), 53500);

    // The regulation race, won.
    PlayTo(TutorialStep::RacesSelectedTwo, 180.0);
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(races[1].kind, RaceEventTypes::Regulation);
    EXPECT_EQ(races[1].track, "Track1Day");
    EXPECT_TRUE(races[1].won);

    // The crew race, lost; the crew's dialogue leads back to the main menu and the upgrades.
    PlayTo(TutorialStep::SecondRaceLost, 240.0);
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[2].kind, RaceEventTypes::Crew);
    EXPECT_FALSE(races[2].won);

    // The nitro upgrade.
    PlayTo(TutorialStep::FirstUpgradeDone, 60.0);
    EXPECT_EQ(firstCar->saveData->NitroUpgradeTier(), 0) << "nitro stage 1 fitted";

    // The rematch, won with nitro.
    PlayTo(TutorialStep::ThirdRaceWon, 240.0);
    ASSERT_EQ(races.size(), 4u);
    EXPECT_EQ(races[3].kind, RaceEventTypes::Crew);
    EXPECT_TRUE(races[3].nitroFired);

    // The ladder race on the night track, then the goals.
    PlayTo(TutorialStep::LadderRaceButtonClicked, 120.0);
    PlayTo(TutorialStep::GoalsViewed, 240.0);
    ASSERT_EQ(races.size(), 5u);
    EXPECT_TRUE(races[3].won);
    EXPECT_EQ(races[4].kind, RaceEventTypes::Ladder);
    EXPECT_EQ(races[4].track, "Track1Night");
    EXPECT_TRUE(MenuManager::Instance->missionsMenu->IsPanelShowing());

    PlayTo(TutorialStep::TutorialComplete, 30.0);
    // The last step's own actions run a frame later.
    play.RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(grants, 1) << "the first race's cash is granted once";
    EXPECT_TRUE(play.refusedTaps.empty()) << play.refusedTaps.front();

    // Saved only at the checkpoints, each while the tutorial stood at it (step 24 saves step 25's name).
    const std::vector<std::pair<std::string, TutorialStep>> expected = {
        {"TutorialRaceDone", TutorialStep::TutorialRaceDone},
        {"FirstCarBought", TutorialStep::FirstCarBought},
        {"SecondRaceLost", TutorialStep::SecondRaceLost},
        {"FirstUpgradeDone", TutorialStep::FirstUpgradeDone},
        {"CongratulationsTextProgressed", TutorialStep::ThirdRaceWon},
        {"GoalsTextDismissed", TutorialStep::GoalsTextDismissed},
        {"TutorialComplete", TutorialStep::TutorialComplete},
    };
    std::vector<std::pair<std::string, TutorialStep>> actual;
    for (std::size_t i = 0; i < savedSteps.size(); ++i)
        // A first start may write its own step before anything happens.
        if (i > 0 || savedSteps[i].saved != "FirstStart" || savedSteps[i].current != TutorialStep::FirstStart)
            actual.emplace_back(savedSteps[i].saved, savedSteps[i].current);
    std::string written;
    for (const auto& [saved, at] : actual)
        written += saved + " at " + Name(at) + "; ";
    ASSERT_EQ(actual.size(), expected.size()) << written;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(actual[i].first, expected[i].first) << "checkpoint " << i;
        EXPECT_EQ(Name(actual[i].second), Name(expected[i].second)) << "checkpoint " << i;
    }
}

TEST_F(TutorialPlayTest, ATouchDuringTheFirstCarsRevealEndsItAtOnce)
{
    ASSERT_TRUE(play.run.host->Boot());
    PlayTo(TutorialStep::FirstCarBought, 240.0);
    play.acting = false;
    MainMenuRefs* menu = nullptr;
    // The reveal hides the bottom bar over the new car for a while.
    ASSERT_TRUE(play.RunUntil(
        [&menu]
        {
            menu = MenuManager::Instance->mainMenu->referenceScript;
            return FlowRun::MainMenuShowing() && menu != nullptr && !menu->bottomNav->activeSelf();
        },
        20.0));
    play.RunUntil([] { return false; }, 1.0);
    EXPECT_FALSE(menu->bottomNav->activeSelf());

    // One touch anywhere on the main menu: the bar and the race hint are back well before the reveal's 10 s.
    engine::Input::InjectPointer({640, 400}, true);
    engine::Input::InjectPointer({640, 400}, false);
    EXPECT_TRUE(play.RunUntil([menu] { return menu->bottomNav->activeSelf(); }, 2.0));
    OnboardingRefs& o = *TutorialPlay::Overlay()->referenceScript;
    EXPECT_TRUE(play.RunUntil([&o] { return o.tapHand->gameObject()->activeInHierarchy(); }, 1.0))
        << "the hint at the race button";
    EXPECT_EQ(TutorialPlay::Step(), TutorialStep::FirstCarBought);
}
