// Races played end to end from the scene root: the flow starts a race of an event, a player plays it
// through the in-race display's controls, and the flow leads on to the next race or back to the menus.
// The end-of-race screen's buttons come later; the tests call the flow operations those buttons call.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/Scripts/NMenu/MenuManager.h"

#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"

#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MissionNotification.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionNotificationRefs.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RaceAudioController.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Rendering/PostProcessingController.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
// Each test boots the whole game to the main menu with a current car holding three nitro charges,
// and starts its races from there. Static flow state is reset afterwards so that no race carries
// over into the next test.
class RaceFlowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(run.BootToMainMenu()); }
    void TearDown() override { GameFlowManager::Reset(); }

    // Leaves a finished race, clearing the menu stack to the main menu in the callback. The way
    // home takes further frames, so callers follow it with a wait for BackInMenus.
    static void HomeFromEndOfRace()
    {
        GameFlowManager::EndRace(
            []
            {
                if (MenuManager::Instance != nullptr)
                    MenuManager::Instance->ClearToMainMenu();
            });
    }

    static RegulationRaceEvent* Regulation()
    {
        return engine::Resources::Load<RegulationRaceEvent>("Races/Tier1/RegulationTier1");
    }
    static LadderRaceEvent* Ladder()
    {
        return engine::Resources::Load<LadderRaceEvent>("Races/Tier1/LadderTier1");
    }

    FlowRun run;
};
} // namespace

TEST_F(RaceFlowTest, ARegulationRaceWonThroughTheControlsIsRecordedAndLeadsHome)
{
    RegulationRaceEvent* regulation = Regulation();
    ASSERT_NE(regulation, nullptr);
    ASSERT_FALSE(regulation->difficulties.empty());
    // The whole progress record is kept as text, so any mission moved on by the finish shows up as
    // a difference.
    const std::string progressBefore = MissionsManager::Instance->ProgressRecord();

    GameFlowManager::currentRaceEvent = regulation;
    // The difficulty is passed as a pointer into the event's own list, after the event has been
    // made the current one. The other regulation tests start in the same way.
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    ASSERT_TRUE(GameFlowManager::currentRace);
    // Copied now because the race object is gone once the flow is back in the menus.
    const std::string track = GameFlowManager::currentRace->trackToRace.SceneName();

    ASSERT_TRUE(run.RunUntil([&] { return FlowRun::TrackLoaded(track); }, 10.0)) << track;
    EXPECT_FALSE(FlowRun::TrackLoaded("MainMenuEnvironment"))
        << "the menus' environment makes way for the track";
    EXPECT_EQ(GameFlowManager::currentLoadedTrack, track);

    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    RaceGameplayManager* race = RaceGameplayManager::Instance;
    EXPECT_TRUE(run.pedalEverPressed);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(run.refusedTaps.empty()) << run.refusedTaps.front();
    // Gear 5 from first gear takes at least four accepted taps on the shift button, so this proves
    // more than counting the taps that were tried.
    EXPECT_GE(race->playerController->currentTransmission, 5) << "every shift was taken on the button";
    EXPECT_TRUE(run.nitroTapped);
    // nitroTapped records the player's tap alone. The status shows the car reacted to it, and the
    // charges going from the three set at boot to two show that one was spent.
    EXPECT_NE(race->playerController->nitroStatus, CarController::NitroStatus::NotYetUsedNitro);
    EXPECT_EQ(race->playerController->carData->saveData->CurrentNitroAmount(), 2) << "one charge fired";
    EXPECT_TRUE(race->playerWonRace);
    // Either start will do: the player hovers around the shift mark, so where the needle stands at
    // the launch depends on the frame.
    EXPECT_TRUE(race->playerPerfectStart || race->playerGoodStart);
    EXPECT_NE(MissionsManager::Instance->ProgressRecord(), progressBefore)
        << "the finish counts towards missions";

    // The controller outlives the race and is read again in the menus. The race manager doesn't,
    // so the race pointer must not be used after going home.
    MenuAudioController* audio = MenuAudioController::Instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(run.RunUntil([&] { return audio->musicAudioSource->clip == audio->winMusic; }, 5.0));

    HomeFromEndOfRace();
    EXPECT_TRUE(run.RunUntil(FlowRun::BackInMenus, 10.0)) << FlowRun::Describe();
    EXPECT_EQ(RaceGameplayManager::Instance, nullptr);
    EXPECT_FALSE(GameFlowManager::canStartRace);
    EXPECT_EQ(audio->musicAudioSource->clip, audio->menuMusic) << "the menus have their music again";
    EXPECT_TRUE(audio->musicAudioSource->isPlaying());
}

TEST_F(RaceFlowTest, ARematchGridShowsFirstGearNotTheLastRacesGear)
{
    RegulationRaceEvent* regulation = Regulation();
    ASSERT_NE(regulation, nullptr);
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    const MenuRace* display = MenuManager::Instance->raceMenu;
    ASSERT_NE(display->referenceScript, nullptr);
    // Guards the final check: if the display already read first gear here, the rematch could pass
    // without having reset anything. The text is the gear number followed by its suffix at 60%
    // size.
    ASSERT_NE(display->referenceScript->currentGearText->text(), "1<size=60%>ST")
        << "the race ended above first";

    GameFlowManager::StartRace(true);
    // Waits for the grid of the new race. canStartRace was cleared when the last race ended, so
    // true again with gameStarted still false means the car is waiting for its launch.
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            return RaceGameplayManager::Instance != nullptr &&
                   RaceGameplayManager::Instance->playerController != nullptr &&
                   GameFlowManager::canStartRace && !RaceGameplayManager::Instance->gameStarted;
        },
        10.0))
        << FlowRun::Describe();
    EXPECT_EQ(display->referenceScript->currentGearText->text(), "1<size=60%>ST");
}

TEST_F(RaceFlowTest, ALostRaceIsRematchedOnTheSameTrackAgainstTheSameOpponent)
{
    RegulationRaceEvent* regulation = Regulation();
    ASSERT_NE(regulation, nullptr);
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    ASSERT_TRUE(GameFlowManager::currentRace);
    // A raw pointer to the flow's race. It is read after the rematch because the flow must keep
    // that same object, which the pointer comparison below checks first. Opponent and target time
    // are copied so that a change inside the object would show.
    const Race* first = GameFlowManager::currentRace.get();
    const std::string track = first->trackToRace.SceneName();
    const Car* opponent = first->carToRace;
    const float target = first->finishTime;

    // An idle player still revs and launches but stays in first gear, which makes the loss certain
    // enough to build the rematch on.
    ASSERT_TRUE(run.PlayRace(false)) << FlowRun::Describe();
    EXPECT_FALSE(RaceGameplayManager::Instance->playerWonRace) << "a player who never shifts loses";

    GameFlowManager::StartRace(true);
    // The rematch is on the same track, so the scene name alone would also match the race just
    // finished. An unfinished race manager is what marks the new one.
    ASSERT_TRUE(run.RunUntil(
        [&]
        {
            return engine::SceneManager::GetActiveScene().name() == track &&
                   RaceGameplayManager::Instance != nullptr &&
                   !RaceGameplayManager::Instance->hasPlayerFinished;
        },
        10.0));
    EXPECT_EQ(GameFlowManager::currentRace.get(), first) << "a rematch races the same race again";
    EXPECT_EQ(first->carToRace, opponent);
    EXPECT_FLOAT_EQ(first->finishTime, target);
    EXPECT_EQ(GameFlowManager::currentLoadedTrack, track);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), track);

    // Winning this time shows that the rematch is a full race that can end differently from the
    // first.
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    EXPECT_TRUE(RaceGameplayManager::Instance->playerWonRace);
    HomeFromEndOfRace();
    EXPECT_TRUE(run.RunUntil(FlowRun::BackInMenus, 10.0)) << FlowRun::Describe();
}

TEST_F(RaceFlowTest, ALadderGoesOnToItsNextRaceAndItsLastRaceLeavesTheTrackForTheMainMenu)
{
    LadderRaceEvent* ladder = Ladder();
    ASSERT_NE(ladder, nullptr);
    ASSERT_GE(ladder->races.size(), 2u);
    // The event may already hold progress, so later counts are compared with this one and not with
    // fixed numbers.
    const int completed = ladder->RacesCompleted();

    GameFlowManager::currentRaceEvent = ladder;
    GameFlowManager::StartLadderRace(ladder, &ladder->races[0], false, SceneReference{});
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    EXPECT_TRUE(RaceGameplayManager::Instance->playerWonRace);
    EXPECT_EQ(ladder->RacesCompleted(), completed + 1);
    EXPECT_TRUE(ladder->races[0].hasWon);

    // Moves the ladder from race 0 to race 1 and starts it as well, with no separate start call.
    // PlayRace then waits for a race that has started and isn't finished, so it cannot mistake the
    // old one for it.
    GameFlowManager::SetNextRace();
    EXPECT_EQ(GameFlowManager::currentRaceID, 1);
    ASSERT_TRUE(GameFlowManager::currentRace);
    EXPECT_EQ(GameFlowManager::currentRace->eventIndex, 1);
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    EXPECT_TRUE(RaceGameplayManager::Instance->playerWonRace)
        << RaceGameplayManager::Instance->playerTime << " against "
        << GameFlowManager::currentRace->finishTime;
    EXPECT_EQ(ladder->RacesCompleted(), completed + 2);

    // Pretend this was the ladder's last race: next race has nowhere to go but home, and the track goes.
    GameFlowManager::currentRaceID = static_cast<int>(ladder->races.size()) - 1;
    // Read before the flow moves on and drops it. The track must be loaded at this point, or
    // finding it unloaded at the end would prove nothing.
    const std::string track = GameFlowManager::currentLoadedTrack;
    ASSERT_TRUE(FlowRun::TrackLoaded(track));
    GameFlowManager::SetNextRace();
    EXPECT_TRUE(run.RunUntil(FlowRun::BackInMenus, 10.0)) << FlowRun::Describe();
    EXPECT_FALSE(FlowRun::TrackLoaded(track));
    EXPECT_FALSE(GameFlowManager::currentRace);
}

TEST_F(RaceFlowTest, TheDisplayFollowsTheCarDuringTheRace)
{
    RegulationRaceEvent* regulation = Regulation();
    ASSERT_NE(regulation, nullptr);
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    // Stops on the first frame past two seconds of race time, so the display is compared with a
    // car that is still running.
    ASSERT_TRUE(run.PlayUntilRaceTime(true, 2.0f));
    MenuRace* menu = MenuManager::Instance->raceMenu;
    InGameRefs* refs = menu->referenceScript;
    CarController* car = RaceGameplayManager::Instance->playerController;
    EXPECT_TRUE(GameFlowManager::canStartRace);
    EXPECT_FALSE(refs->acceleratorPedalButton->gameObject()->activeSelf()) << "the pedal goes at the launch";
    EXPECT_TRUE(refs->mphHolder->activeSelf());
    EXPECT_FALSE(refs->revsHolder->activeSelf());
    EXPECT_TRUE(refs->shiftUpButton->gameObject()->activeInHierarchy());
    // The text is converted to a whole number while the car's speed has a fraction and keeps
    // changing, so a difference of up to 2 is accepted.
    EXPECT_NEAR(std::stoi(refs->mphText->text()), car->currentSpeed, 2.0f);
    EXPECT_EQ(refs->currentGearText->text(), std::to_string(car->currentTransmission) + "<size=60%>" +
                                                 MenuRace::GetGearSuffix(car->currentTransmission));
    EXPECT_NE(refs->timerText->text(), "");
    // The display keeps its own timer, so it is only required to be near the two seconds of race
    // time and not equal to them.
    EXPECT_GT(menu->timer, 1.5f);
}

TEST_F(RaceFlowTest, AFinishThatCompletesAMissionDropsItsToastAndTheEndOfRaceKnowsTheWinner)
{
    using MissionType = MissionsManager::MissionType;
    MissionsManager* missions = MissionsManager::Instance;
    // Either kind of mission will do, as long as it counts finishes; the daily ones are tried when
    // no progression mission does.
    MissionsManager::Mission* mission = missions->GetProgressionMission(MissionType::CrossFinishLine);
    if (mission == nullptr)
        mission = missions->GetDailyMission(MissionType::CrossFinishLine);
    ASSERT_NE(mission, nullptr) << "no mission counts finishes";
    ASSERT_GE(mission->target, 1);
    mission->completed = false;
    // One short of the target, so a single finish completes it: a target of 3 starts at 2. The
    // earlier check that the target is at least 1 keeps this from going negative.
    mission->current = static_cast<float>(mission->target - 1);
    MissionNotification* toast = MenuManager::Instance->missionNotification;
    ASSERT_NE(toast, nullptr);

    RegulationRaceEvent* regulation = Regulation();
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();

    ASSERT_NE(toast->referenceScript, nullptr) << "the finish asked for the toast";
    MissionNotificationRefs* refs = toast->referenceScript;
    EXPECT_TRUE(refs->panelGO->gameObject()->activeInHierarchy());
    EXPECT_EQ(refs->missionTitleText->text(),
              MissionsManager::GetMissionText(MissionType::CrossFinishLine, mission->target,
                                              mission->specificValue));
    EXPECT_FALSE(missions->lastCompletedMission) << "each completion is shown once";
    // This is the flow's own copy of the result, apart from the race manager's, which goes away
    // with the track.
    EXPECT_TRUE(GameFlowManager::playerWonRace) << "the end-of-race screen records the winner for the flow";

    // The banner slides away again after its run.
    EXPECT_TRUE(run.RunUntil([&] { return !refs->panelGO->gameObject()->activeInHierarchy(); }, 8.0));
    HomeFromEndOfRace();
    EXPECT_TRUE(run.RunUntil(FlowRun::BackInMenus, 10.0)) << FlowRun::Describe();
}

TEST_F(RaceFlowTest, TheCarsEngineHumsOnTheGridAndPlaysItsRunAtTheEffectsVolumeFromTheLaunch)
{
    // Half volume, set before the race starts, keeps the two states apart: the hum is expected at
    // 1.0 whatever the setting, the run at 0.5.
    SaveData::SetSFXVolume(0.5f);
    RegulationRaceEvent* regulation = Regulation();
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});

    // On the grid: the hum at full volume, before any launch.
    ASSERT_TRUE(run.RunUntil(
        []
        {
            RaceGameplayManager* race = RaceGameplayManager::Instance;
            return race != nullptr && race->playerController != nullptr &&
                   race->playerController->engineAudioSource != nullptr &&
                   race->playerController->engineAudioSource->isPlaying();
        },
        20.0))
        << FlowRun::Describe();
    RaceAudioController* clips = RaceAudioController::Instance;
    ASSERT_NE(clips, nullptr);
    EXPECT_NE(PostProcessingController::Instance, nullptr) << "the track carries the post-processing hooks";
    CarController* car = RaceGameplayManager::Instance->playerController;
    EXPECT_EQ(car->engineAudioSource->clip, clips->engineHumClip);
    EXPECT_FLOAT_EQ(car->engineAudioSource->volume, 1.0f);
    EXPECT_TRUE(car->engineAudioSource->loop);

    ASSERT_TRUE(run.PlayUntil(true, [](const RaceGameplayManager& _race) { return _race.gameStarted; }))
        << FlowRun::Describe();
    // PlayUntil returns on the frame the race starts and takes the player off the controls. These
    // few extra frames let the car change over to its run clip.
    run.RunUntil([] { return false; }, 0.1);
    EXPECT_EQ(car->engineAudioSource->clip, clips->speedUpAudioClip);
    EXPECT_TRUE(car->engineAudioSource->isPlaying());
    EXPECT_FLOAT_EQ(car->engineAudioSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(car->nitroAudioSource->volume, 0.5f);
    // The gear, dump valve and wheel spin sounds play at a tenth of the effects volume: 0.5 x 0.1
    // = 0.05. Engine and nitro take it in full.
    EXPECT_FLOAT_EQ(car->switchGearAudioSource->volume, 0.05f);
    EXPECT_FLOAT_EQ(car->dumpValveAudioSource->volume, 0.05f);
    EXPECT_FLOAT_EQ(car->wheelSpinAudioSource->volume, 0.05f);
    // The run clip may begin part of the way in. A negative start point counts as zero, and 0.01 s
    // is allowed for the playback position.
    EXPECT_GE(car->engineAudioSource->time(), std::max(0.0f, car->engineAudioStartPoint) - 0.01f);

    // The race is already under way, so PlayRace's wait for a start is met at once and it plays
    // out the rest, this time with the player back at the controls.
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    HomeFromEndOfRace();
    EXPECT_TRUE(run.RunUntil(FlowRun::BackInMenus, 10.0)) << FlowRun::Describe();
}
