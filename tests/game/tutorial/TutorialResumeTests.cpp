// Start-up with an unfinished tutorial: each saved step is rewound to its checkpoint in memory, the
// first race or the menus open, nothing is saved and the first race's grant is never paid again.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
// One row of the resume table: the name found in the save and what start-up must make of it. Two
// different names may lead to the same step, as FreeTextProgressed and TutorialRaceDone do.
struct ResumeCase
{
    const char* saved;
    TutorialStep resumed;
    // Picks the expected opening, the night track or the main menu, and also the coins the save
    // starts with.
    bool firstRace;
};

class TutorialResumeTest : public ::testing::TestWithParam<ResumeCase>
{
protected:
    // The flow's state is static and would carry over into the next row. This runs even when an
    // ASSERT has left the test body early, and before run is destroyed.
    void TearDown() override { GameFlowManager::Reset(); }
    FlowRun run;
};

// Polled by RunUntil while scenes are still loading. The scene name and the showing check come
// first, so MenuManager::Instance is dereferenced only once both hold.
bool MenusOpen()
{
    return engine::SceneManager::GetActiveScene().name() == "MainMenuEnvironment" &&
           FlowRun::MainMenuShowing() && MenuManager::Instance->mainMenu->IsPanelShowing();
}

// Counts matches by parameter, not by event: each string parameter called "value" that equals
// _value adds one. The type is tested before std::get, which throws when the variant holds
// something else.
int EventCount(const std::string& _name, const std::string& _value)
{
    int count = 0;
    for (const auto& event : engine::AnalyticsService::Instance().Events(_name))
        for (const auto& p : event.parameters)
            if (p.name == "value" && std::holds_alternative<std::string>(p.value) &&
                std::get<std::string>(p.value) == _value)
                ++count;
    return count;
}
} // namespace

TEST_P(TutorialResumeTest, TheSavedStepRewindsToItsCheckpointAndOpensTheRaceOrTheMenus)
{
    const ResumeCase c = GetParam();
    // A save past the first race already holds its grant: 2000 + 51500 = 53500. Paying it again
    // would give 105000 and fail the coin check at the end.
    const int coins = c.firstRace ? 2000 : 53500;
    // The save has to be filled before Boot, because start-up is what reads the step and rewinds
    // it.
    engine::PreferenceStore::SetString("CurrentTutorialStep", c.saved);
    engine::PreferenceStore::SetInt("Coins", coins);
    ASSERT_TRUE(run.host->Boot());
    ASSERT_TRUE(run.RunUntil([] { return GameManager::Instance != nullptr; }, 20.0));
    // The resume runs inside the scene root's start-up, before anything else can move the step.
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, c.resumed) << c.saved;

    if (c.firstRace)
    {
        EXPECT_TRUE(run.RunUntil([] { return FlowRun::TrackLoaded("Track1Night"); }, 20.0))
            << FlowRun::Describe();
        EXPECT_FALSE(FlowRun::TrackLoaded("MainMenuEnvironment"));
    }
    else
    {
        EXPECT_TRUE(run.RunUntil(MenusOpen, 20.0)) << FlowRun::Describe();
        EXPECT_FALSE(GameFlowManager::currentRace) << "no race is set up for the menus";
    }
    // Two more seconds of play give a late grant or a late event time to show up before both are
    // checked.
    run.host->Seconds(2);
    EXPECT_EQ(SaveData::Coins(), coins) << "the first race's grant is never paid again";
    EXPECT_EQ(EventCount("Onboarding", "IntroRaceComplete"), 0);
}

// Most rows rewind, as CrewRaceButtonClicked does to FirstRaceWon, but FirstUpgradeDone resumes at
// UpgradesTextDismissed and both goals steps at TutorialComplete. The saved name becomes the
// test's suffix, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryCheckpoint, TutorialResumeTest,
    ::testing::Values(ResumeCase{"FirstStart", TutorialStep::FirstStart, true},
                      ResumeCase{"TutorialRaceStarted", TutorialStep::FirstStart, true},
                      ResumeCase{"TutorialRaceDone", TutorialStep::TutorialRaceDone, false},
                      ResumeCase{"FreeTextProgressed", TutorialStep::TutorialRaceDone, false},
                      ResumeCase{"FirstCarBought", TutorialStep::FirstCarBought, false},
                      ResumeCase{"RaceButtonClicked", TutorialStep::FirstCarBought, false},
                      ResumeCase{"FirstRaceWon", TutorialStep::FirstRaceWon, false},
                      ResumeCase{"CrewRaceButtonClicked", TutorialStep::FirstRaceWon, false},
                      ResumeCase{"SecondRaceLost", TutorialStep::SecondRaceLost, false},
                      ResumeCase{"UpgradesClicked", TutorialStep::SecondRaceLost, false},
                      ResumeCase{"FirstUpgradeDone", TutorialStep::UpgradesTextDismissed, false},
                      ResumeCase{"NitroUsed", TutorialStep::UpgradesTextDismissed, false},
                      ResumeCase{"ThirdRaceWon", TutorialStep::ThirdRaceWon, false},
                      ResumeCase{"CongratulationsTextProgressed", TutorialStep::ThirdRaceWon, false},
                      ResumeCase{"LadderRaceButtonClicked", TutorialStep::ThirdRaceWon, false},
                      ResumeCase{"GoalsTextDismissed", TutorialStep::TutorialComplete, false},
                      ResumeCase{"GoalsViewed", TutorialStep::TutorialComplete, false},
                      ResumeCase{"NoSuchStep", TutorialStep::FirstStart, true}),
    [](const ::testing::TestParamInfo<ResumeCase>& _info) { return std::string(_info.param.saved); });

// The resume changes the step in memory only: the record keeps the saved name (the repair of an
// unknown name aside).
TEST(TutorialResumeRecordTest, TheResumeSavesNothingAndAnUnknownNameIsRepaired)
{
    for (const auto& [saved, expected] :
         std::vector<std::pair<std::string, std::string>>{{"GoalsViewed", "GoalsViewed"},
                                                          {"FreeTextProgressed", "FreeTextProgressed"},
                                                          {"NoSuchStep", "FirstStart"}})
    {
        // Each pass boots its own game, and the Reset at its end clears the static flow state
        // before the next one.
        FlowRun run;
        engine::PreferenceStore::SetString("CurrentTutorialStep", saved);
        ASSERT_TRUE(run.host->Boot());
        ASSERT_TRUE(run.RunUntil([] { return GameManager::Instance != nullptr; }, 20.0));
        run.host->Seconds(1);
        // GoalsViewed shows the difference: memory moves on to TutorialComplete while the record
        // still reads GoalsViewed. Only NoSuchStep is rewritten, to FirstStart.
        EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", ""), expected) << saved;
        GameFlowManager::Reset();
    }
}

// A restart between the first purchase and the regulation race skips the 10 s reveal: the race
// button is pointed at as soon as the menus stand.
TEST(TutorialRevealResumeTest, AResumeAtTheFirstCarOpensTheMenusWithTheRaceButtonHint)
{
    FlowRun run;
    engine::PreferenceStore::SetString("CurrentTutorialStep", "RegulationSelected");
    ASSERT_TRUE(run.host->Boot());
    ASSERT_TRUE(run.RunUntil(MenusOpen, 20.0)) << FlowRun::Describe();
    MenuOnboarding* overlay = TutorialManager::Instance->onboardingPopups;
    // The 3 s limit is what proves the skip, since a hint that waited out the 10 s reveal would
    // time out here. The overlay's references are tested on every poll because they may not be set
    // yet.
    ASSERT_TRUE(run.RunUntil(
        [overlay]
        {
            return overlay->referenceScript != nullptr &&
                   overlay->referenceScript->tapHand->gameObject()->activeInHierarchy();
        },
        3.0));
    engine::Transform* race = MenuManager::Instance->mainMenu->referenceScript->raceButton->transform();
    // The hand stands a twentieth of the screen's width to the right of the button's position: 64
    // on a screen 1280 wide. Only x is compared.
    EXPECT_FLOAT_EQ(overlay->referenceScript->tapHand->position().x,
                    race->position().x + static_cast<float>(engine::Screen::width() / 20));
    EXPECT_TRUE(overlay->referenceScript->backgroundFade->gameObject()->activeSelf())
        << "the spotlight is on it";
    EXPECT_FALSE(overlay->referenceScript->skipButton->activeSelf());
    // The CarReveal event is still logged, exactly once, although the hint does not wait for the
    // reveal.
    EXPECT_EQ(EventCount("Onboarding", "CarReveal"), 1);
    GameFlowManager::Reset();
}
