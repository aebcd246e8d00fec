/*
 * Plays drag races frame by frame and checks what the race manager does from the grid to the
 * end-of-race screen. A test calls BuildRace, lets RaceDriver work the pedal and gears, and steps
 * with Frame or RunUntil until a flag on the race changes. Tests about the finish skip the drive:
 * they wait for RunToRacing, then move the cars close to the flag with SetZ. BuildRace sets
 * GameFlowManager::canStartRace, and its return to false is the sign that the end-of-race screen
 * has opened.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "tests/game/raceloop/RaceLoopFixture.h"

using Cams = RaceGameplayManager::VirtualCameras;

TEST_F(RaceLoopFixture, PerfectBotRacesFromTheGridToAWinAndTheRaceEnds)
{
    // An opponent aiming at 30 s is still far behind when the player's car has stopped.
    BuildRace(Race::RaceLength::QuarterMile, nullptr, 0, 30.0f);
    Frame();
    // BuildRace leaves the flag at z = 0, so finding it at 257.4 proves that the race moved it to
    // the marker.
    EXPECT_FLOAT_EQ(race->finishFlag->transform()->localPosition().z, FlagZ);
    EXPECT_EQ(race->prevVirtualCam, Cams::StartLine);

    ASSERT_TRUE(RunUntil([&] { return !race->startingCutscene; })) << "the grid clip never ended";
    ASSERT_TRUE(RunUntil([&] { return race->countdownStarted; })) << "the bot never reached the start window";
    ASSERT_TRUE(RunUntil([&] { return race->gameStarted; })) << "the count-down never launched";
    EXPECT_TRUE(race->playerPerfectStart);
    // RaceScene sets the opponent's perfectStartChance to 0, which keeps this result the same on
    // every run.
    EXPECT_FALSE(race->opponentPerfectStart);
    // The clock starts a frame after the launch; from then on the drive camera follows the car.
    Frame();
    EXPECT_EQ(race->prevVirtualCam, Cams::Drive);

    ASSERT_TRUE(RunUntil([&] { return race->hasPlayerFinished; })) << "the player never reached the flag";
    EXPECT_TRUE(race->playerWonRace);
    EXPECT_FALSE(race->startedPhotoFinish);
    EXPECT_TRUE(race->wonCanvas->activeSelf());
    EXPECT_FALSE(race->loseCanvas->activeSelf());
    EXPECT_EQ(race->prevVirtualCam, Cams::Finish);
    // Every shift the bot made was perfect, up to the gear the top speed allows.
    EXPECT_GE(race->playerController->currentTransmission, 4);
    // The car starts in gear 1, so reaching gear 4 takes three shifts, and all three must have
    // counted as perfect.
    EXPECT_EQ(race->perfectShifts, race->playerController->currentTransmission - 1);
    // The clock ran from the launch to the flag and stands still afterwards.
    const float time = race->playerTime;
    EXPECT_GT(time, 5.0f);
    EXPECT_LT(time, 30.0f);

    // The end-of-race screen waits for the opponent at most 2 s after the car has stopped.
    ASSERT_TRUE(RunUntil([&] { return race->playerController->hasFinishedRaceAndStopped; }));
    const float stoppedAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !GameFlowManager::canStartRace; }));
    EXPECT_FALSE(race->hasOpponentFinished);
    // The tolerance of 0.1 s is six frames of 1/60 s, room for the frame on which each condition
    // is noticed.
    EXPECT_NEAR(engine::Time::time() - stoppedAt, RaceGameplayManager::OpponentWaitSeconds, 0.1f);
    EXPECT_FLOAT_EQ(race->playerTime, time);
}

TEST_F(RaceLoopFixture, IdlePlayerLosesToTheOpponent)
{
    BuildRace();
    // The driver still holds the revs up to the launch, so the race does start, but it makes no
    // shift afterwards and the car stays in first gear.
    driver->perfect = false;
    ASSERT_TRUE(RunUntil([&] { return race->gameStarted; }));
    ASSERT_TRUE(RunUntil([&] { return race->hasOpponentFinished; }));
    EXPECT_FALSE(race->hasPlayerFinished);
    // In first gear alone the run takes far longer, so the limit is 18000 frames, or 300 s of
    // race, instead of the default 120 s.
    ASSERT_TRUE(RunUntil([&] { return race->hasPlayerFinished; }, 60 * 300))
        << "first gear never reached the flag";
    EXPECT_FALSE(race->playerWonRace);
    EXPECT_TRUE(race->loseCanvas->activeSelf());
    EXPECT_FALSE(race->wonCanvas->activeSelf());
    // The opponent had long finished, so the screen opens as soon as the car has stopped.
    ASSERT_TRUE(RunUntil([&] { return race->playerController->hasFinishedRaceAndStopped; }));
    // Two frames are about 0.03 s, far below the wait for a late opponent, so this passes only if
    // that wait is skipped.
    Frame();
    Frame();
    EXPECT_FALSE(GameFlowManager::canStartRace);
}

TEST_F(RaceLoopFixture, BothCarsAtTheFlagInOneFrameIsAPlayerWinShownAsAPhotoWithThePlayerAhead)
{
    BuildRace();
    ASSERT_TRUE(RunToRacing());
    // Both cars go to 257.1, level with each other, so neither has a lead in the frame that
    // decides the race.
    SetZ(race->playerController, FlagZ - 0.3f);
    SetZ(race->opponentController, FlagZ - 0.3f);
    Frame();
    EXPECT_TRUE(race->hasPlayerFinished);
    EXPECT_TRUE(race->playerWonRace);
    EXPECT_TRUE(race->startedPhotoFinish);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(race->prevVirtualCam, Cams::PhotoFinish);
    // The leader is put 1.5 before the flag; the gap between the cars is kept.
    EXPECT_NEAR(race->playerController->transform()->localPosition().z, FlagZ - 1.5f, 0.05f);
}

TEST_F(RaceLoopFixture, OpponentJustAheadFreezesAPhotoFinishAndThePlayerLosesAfterIt)
{
    BuildRace();
    ASSERT_TRUE(RunToRacing());
    // The opponent stands at 257.1 and the player at 255.9. The 1.2 between them keeps the player
    // short of the flag in the frame where the opponent finishes.
    SetZ(race->opponentController, FlagZ - 0.3f);
    SetZ(race->playerController, FlagZ - 1.5f);
    Frame();
    ASSERT_TRUE(race->hasOpponentFinished);
    ASSERT_TRUE(race->startedPhotoFinish);
    EXPECT_FALSE(race->hasPlayerFinished);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float opponentZ = race->opponentController->transform()->localPosition().z;
    const float playerZ = race->playerController->transform()->localPosition().z;
    // The opponent is moved back from the flag to 255.9, which leaves room for the roll of 1.2 up
    // to 257.1 while the photo is shown.
    EXPECT_NEAR(opponentZ, FlagZ - 1.5f, 0.01f);
    const float clock = race->playerTime;

    // Frozen: the race clock stands still while both cars roll 1.2 on real time.
    host.Frames(60);
    EXPECT_FLOAT_EQ(race->playerTime, clock);
    EXPECT_TRUE(race->startedPhotoFinish);
    // The photo clip lasts 2.5 s, so 240 frames are enough even without the 60 already run.
    ASSERT_TRUE(RunUntil([&] { return !race->startedPhotoFinish; }, 60 * 4)) << "the photo clip never ended";
    EXPECT_NEAR(race->opponentController->transform()->localPosition().z - opponentZ, 1.2f, 0.01f);
    EXPECT_NEAR(race->playerController->transform()->localPosition().z - playerZ, 1.2f, 0.01f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(race->prevVirtualCam, Cams::Finish);

    // The photo ends with the player still short of the flag, so the car has to drive the rest
    // before the loss is decided.
    ASSERT_TRUE(RunUntil([&] { return race->hasPlayerFinished; }));
    EXPECT_FALSE(race->playerWonRace);
    EXPECT_TRUE(race->loseCanvas->activeSelf());
}

TEST_F(RaceLoopFixture, PhotoFinishWhoseClipNeverEndsGivesTheTimeBack)
{
    BuildRace();
    ASSERT_TRUE(RunToRacing());
    // The second state is the photo clip. Without its FinishedPhotoFinish event nothing in the
    // clip reports the end, and the race has to leave the photo on its own.
    race->finishLineCamAnimation->states[1].events.clear();
    SetZ(race->opponentController, FlagZ - 0.3f);
    SetZ(race->playerController, FlagZ - 1.5f);
    Frame();
    ASSERT_TRUE(race->startedPhotoFinish);
    ASSERT_TRUE(RunUntil([&] { return !race->startedPhotoFinish; }, 60 * 10));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The logged message tells this exit apart from a clip that ended normally.
    EXPECT_TRUE(engine::Debug::HistoryContains("photo-finish clip never ended"));
}

TEST_F(RaceLoopFixture, InputBeforeTheRaceClockIsIgnored)
{
    BuildRace();
    Frame();
    // The grid clip runs for 0.5 s, so it is still playing after one frame. RaceDriver stays off
    // the pedal during the cutscene, so the press below is the only one.
    ASSERT_TRUE(race->startingCutscene);
    race->PressGas(true);
    EXPECT_TRUE(race->awaitngUserInput);
    EXPECT_FALSE(race->pressGas);
    ASSERT_TRUE(RunUntil([&] { return race->countdownStarted; }));
    const int gear = race->playerController->currentTransmission;
    // The count-down clip takes 3 s, so the race has not launched yet, and both the shift and the
    // nitro must leave the car as it was.
    EXPECT_FALSE(race->SwitchGear(true));
    EXPECT_EQ(race->playerController->currentTransmission, gear);
    race->EnableNitro();
    EXPECT_EQ(race->playerController->nitroStatus, CarController::NitroStatus::NotYetUsedNitro);
}

TEST_F(RaceLoopFixture, FirstUpShiftLeavesTheDriveCameraAndLaterOnesMoveIt)
{
    BuildRace();
    ASSERT_TRUE(RunToRacing());
    // Without a race the driver still copies the frame time but no longer shifts, so the gear
    // changes only through the calls below.
    driver->race = nullptr;
    // Hold the needle in the window of the gear and shift by hand.
    auto shift = [&]
    {
        CarController* car = race->playerController;
        car->currentSpeed = 1.0f;
        return race->SwitchGear(true);
    };
    race->driveCamera->followOffset = engine::Vector3{9.0f, 9.0f, 9.0f};
    ASSERT_TRUE(shift());
    EXPECT_EQ(race->playerController->currentTransmission, 2);
    Frame();
    EXPECT_FLOAT_EQ(race->driveForwardCamera->fieldOfView, 60.0f);
    ASSERT_TRUE(shift());
    Frame();
    // The shift from 1 to 2 left the field of view at 60; the one from 2 to 3 has to narrow it
    // within a single frame.
    EXPECT_LT(race->driveForwardCamera->fieldOfView, 50.0f);
    // A down shift returns false even though the gear drops from 3 to 2, so the result does not
    // tell whether the gear changed.
    EXPECT_FALSE(race->SwitchGear(false));
    EXPECT_EQ(race->playerController->currentTransmission, 2);
}

TEST_F(RaceLoopFixture, SkippingTheGridPlacesTheGridAtOnceAndEndsTheCutscene)
{
    BuildRace();
    ASSERT_TRUE(RunUntil([&] { return race->playerLoaded && race->opponentLoaded; }));
    race->SkipGridCutscene();
    EXPECT_FALSE(race->startingCutscene);
    EXPECT_FALSE(race->gridAnimator->enabled());
    const engine::Vector3 p = race->playerSpawnPoint->position();
    // BuildRace put this point at x = -2.5, z = 0 and its grid clips hold events but no motion, so
    // the new position can only come from the skip.
    EXPECT_NEAR(p.x, 19.37f, 1e-4f);
    EXPECT_NEAR(p.z, -6.24f, 1e-4f);
    // Detached from the spawn points with their world pose.
    EXPECT_EQ(race->playerController->transform()->parent(), nullptr);
}

TEST_F(RaceLoopFixture, RaceWithoutSpawnPointsSpawnsNothing)
{
    BuildRace();
    // BuildRace has already activated the root. It is switched off while the spawn point is
    // removed, and the history is cleared before it is switched on again, so only messages from
    // the second activation count.
    sceneRoot->SetActive(false);
    race->playerSpawnPoint = nullptr;
    engine::Debug::ClearHistory();
    sceneRoot->SetActive(true);
    host.Frames(10);
    EXPECT_TRUE(engine::Debug::HistoryContains("There are not spawn points in the scene."));
    EXPECT_EQ(race->playerController, nullptr);
    EXPECT_FALSE(race->gameStarted);
}

TEST_F(RaceLoopFixture, FinishFlagSitsAtTheMarkerOfTheRaceLength)
{
    for (auto [length, z] :
         {std::pair{Race::RaceLength::QuarterMile, FlagZ}, std::pair{Race::RaceLength::HalfMile, 275.0f},
          std::pair{Race::RaceLength::Mile, 290.0f}})
    {
        BuildRace(length);
        Frame();
        EXPECT_FLOAT_EQ(race->GetRaceEndPosition(), z);
        EXPECT_FLOAT_EQ(race->finishFlag->transform()->localPosition().z, z);
        // The next BuildRace overwrites the scene pointers, so the old race has to be destroyed
        // while they still lead to it.
        DestroyRace();
    }
}

TEST_F(RaceLoopFixture, EndOfRaceScreenWaitsForAnOpponentThatFinishesSoonAfter)
{
    BuildRace();
    ASSERT_TRUE(RunUntil([&] { return race->hasPlayerFinished; }));
    ASSERT_TRUE(race->playerWonRace);
    ASSERT_TRUE(RunUntil([&] { return race->playerController->hasFinishedRaceAndStopped; }));
    // The test depends on this timing: with an opponent that finished before the player's car
    // stopped, there would be no wait left to observe.
    ASSERT_FALSE(race->hasOpponentFinished) << "the opponent should still be on its way here";
    const float stoppedAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !GameFlowManager::canStartRace; }));
    EXPECT_TRUE(race->opponentController->isFinished);
    // Ending in less than the full wait shows that the opponent's arrival opened the screen and
    // not the time limit.
    EXPECT_LT(engine::Time::time() - stoppedAt, RaceGameplayManager::OpponentWaitSeconds);
}
