// A brand-new save booted from scene 0: the tutorial's first race on the night track with a lent car,
// its first bubble and hand, driven to the end through the in-race display's controls.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
// Boots the game through FlowRun and follows one long scenario from the lent car to the return to
// the menus. The remote-config file that picks the car goes into the run's save folder before the
// boot. After that the test waits on game state, compares the overlay's bubble and hand with the
// race display, lets FlowRun drive, and finally checks coins, the stored step and the analytics
// counts. The helpers reach the overlay through a static singleton, so they accept null while
// scenes are still loading.
class TutorialFirstRaceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The time scale is global, so a slowed or stopped clock would otherwise carry over into
        // the next test of the same process.
        engine::Time::SetTimeScale(1.0f);
        GameFlowManager::Reset();
    }

    void SetStartingCar(int _number)
    {
        const std::filesystem::path file = run.host->SaveDir() / "remote.json";
        std::ofstream(file) << "{\"StartingCar\":" << _number << "}";
        engine::RemoteConfigService::Instance().SetRemoteFile(file);
    }

    static MenuOnboarding* Overlay()
    {
        return TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
    }

    static bool BubbleShowing()
    {
        // Polled on every frame of a wait, also before the overlay or its layout exists; either
        // missing counts as not showing. Only the right-hand popup is looked at, so a bubble on
        // the left does not end the wait.
        MenuOnboarding* overlay = Overlay();
        OnboardingRefs* refs = overlay != nullptr ? overlay->referenceScript : nullptr;
        return refs != nullptr && refs->rightSmallPopup.smallPanelRect->gameObject()->activeInHierarchy();
    }

    static int OnboardingCount(const std::string& _value)
    {
        int count = 0;
        // The type is tested before std::get, which throws when the variant holds something else.
        // Matching parameters are counted, not events.
        for (const auto& event : engine::AnalyticsService::Instance().Events("Onboarding"))
            for (const auto& p : event.parameters)
                if (p.name == "value" && std::holds_alternative<std::string>(p.value) &&
                    std::get<std::string>(p.value) == _value)
                    ++count;
        return count;
    }

    FlowRun run;
};
} // namespace

TEST_F(TutorialFirstRaceTest, ANewSaveRacesTheLentCarOnTheNightTrackAndEndsOnTheMenusWithTheGrantOnce)
{
    SetStartingCar(2);
    ASSERT_TRUE(run.host->Boot());
    ASSERT_TRUE(run.RunUntil([] { return FlowRun::TrackLoaded("Track1Night"); }, 20.0))
        << FlowRun::Describe();
    ASSERT_NE(TutorialManager::Instance, nullptr);
    // Fatal, because the next check indexes the list. The configured number counts from one: 2
    // picks index 1.
    ASSERT_EQ(TutorialManager::Instance->tutorialRacePlayerCars.size(), 3u);
    EXPECT_EQ(CarsManager::Instance->playerCurrentCar, TutorialManager::Instance->tutorialRacePlayerCars[1])
        << "\"StartingCar\" 2 lends the second car";
    ASSERT_TRUE(GameFlowManager::currentRace);
    EXPECT_EQ(GameFlowManager::currentRace->trackToRace.SceneName(), "Track1Night");

    // The race waits for the first touch; the tutorial starts and asks for the pedal.
    ASSERT_TRUE(run.RunUntil(BubbleShowing, 20.0)) << FlowRun::Describe();
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::FirstTap);
    OnboardingRefs* refs = Overlay()->referenceScript;
    EXPECT_EQ(refs->rightSmallPopup.smallPanelText->text(),
              "Tap the PEDAL.\nMove the NEEDLE to the <color=#66ff00>GREEN ZONE</color>");
    EXPECT_TRUE(refs->rightSmallPopup.downArrow->activeSelf()) << "the bubble sits above the pedal";
    ASSERT_TRUE(run.RunUntil([refs] { return refs->tapHand->gameObject()->activeInHierarchy(); }, 1.0));
    InGameRefs* hud = MenuManager::Instance->raceMenu->referenceScript;
    const engine::Vector3 pedal = hud->acceleratorPedalButton->transform()->position();
    const engine::Vector3 hand = refs->tapHand->position();
    // The hand stands right of and below the pedal. The divisions are done in integers before the
    // cast, so the test has to truncate the same way: a width of 1334 gives 33, not 33.35.
    EXPECT_FLOAT_EQ(hand.x, pedal.x + static_cast<float>(engine::Screen::width() / 40));
    EXPECT_FLOAT_EQ(hand.y, pedal.y - static_cast<float>(engine::Screen::height() / 30));
    EXPECT_EQ(OnboardingCount("OnboardingStart"), 1);
    EXPECT_EQ(engine::AnalyticsService::Instance().Events("TutorialStarted").size(), 1u);

    const int coinsBefore = SaveData::Coins();
    EXPECT_EQ(coinsBefore, 2000);
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(run.refusedTaps.empty()) << run.refusedTaps.front();
    EXPECT_EQ(OnboardingCount("PerfectStart"), 1);

    ASSERT_TRUE(run.RunUntil(FlowRun::BackInMenus, 20.0)) << FlowRun::Describe();
    // The live step may already have moved on by now, hence the ordered comparison; the stored
    // step is still expected to be exactly TutorialRaceDone.
    EXPECT_GE(TutorialManager::CurrentTutorialStep, TutorialStep::TutorialRaceDone);
    // From 2000 before the race this is a rise of 51500, everything paid on the way back to the
    // menus included.
    EXPECT_EQ(SaveData::Coins(), 53500);
    EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", ""), "TutorialRaceDone");
    EXPECT_EQ(OnboardingCount("IntroRaceComplete"), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    run.host->Seconds(3);
    EXPECT_EQ(SaveData::Coins(), 53500) << "the grant is paid once";
}
