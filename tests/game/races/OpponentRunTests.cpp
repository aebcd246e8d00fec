/*
 * Tests how the computer opponent moves and how the player's engine sounds change around the start
 * of a race. The fixture creates a race manager and two cars, and the movement tests call OnUpdate
 * by hand with a fixed frame time instead of running the loop. SetUpRace installs the race with
 * its target time and then has the opponent plan its ramps, so it must come before stepping. The
 * audio test runs its coroutines through the host's frames.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "RacesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceAudioController.h"

namespace
{
constexpr float FrameTime = 1.0f / 60.0f;
// Slightly short of the 259.1 that the five moving ramps cover, so the flag is passed just before
// the last of them ends.
constexpr float QuarterMileFlag = 257.4f;
} // namespace

// A started race with both cars stepped by hand, as the race loop steps them.
class OpponentRunTest : public RacesFixture
{
protected:
    // The race is created before the cars because SpawnCar stores it in each of them. The frame
    // time is written by hand since the tests step the cars themselves.
    void SetUp() override
    {
        RacesFixture::SetUp();
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        race = engine::GameObject::Create("Race")->AddComponent<RaceGameplayManager>();
        race->gameStarted = true;
        player = SpawnCar("Player", false);
        opponent = SpawnCar("Opponent", true);
        race->playerController = player;
        race->opponentController = opponent;
        TempData::deltaTime = FrameTime;
    }
    // The current race and the tutorial step are static and would otherwise carry over into the
    // next test.
    void TearDown() override
    {
        GameFlowManager::currentRace.reset();
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
        RacesFixture::TearDown();
    }

    CarController* SpawnCar(const char* _name, bool _ai)
    {
        auto* car = engine::GameObject::Create(_name)->AddComponent<CarController>();
        car->ai = _ai;
        car->isMenu = false;
        car->gameManager = race;
        return car;
    }

    // The race is put in place before the ramps are calculated, so that the target time is known
    // by then. A finish time of 0 describes a test drive, which has no ramps.
    void SetUpRace(float _finishTime)
    {
        GameFlowManager::currentRace =
            std::make_unique<Race>(nullptr, 0, SceneReference(), nullptr, Race::RaceLength::QuarterMile, 0, 0,
                                   _finishTime, RaceRewardType::None);
        opponent->CalculateRaceTimes();
        opponent->canDrive = true;
    }

    float OpponentZ() const { return opponent->transform()->localPosition().z; }

    RaceGameplayManager* race = nullptr;
    CarController* player = nullptr;
    CarController* opponent = nullptr;
};

TEST_F(OpponentRunTest, RampsAreFittedToTheirDistancesAndTheTargetTime)
{
    // Forcing the random values to zero fixes the variable parts of the plan, so exact numbers can
    // be expected.
    engine::Random::ForceNextValues({0.0f, 0.0f, 0.0f, 0.0f});
    std::vector<CarController::AIRaceTime> ramps = CarController::BuildRaceTimes(10.0f);
    ASSERT_EQ(ramps.size(), 6u);
    EXPECT_FLOAT_EQ(ramps[0].time, 1.65f);
    // Starting from rest, 6.6 units in 1.65 seconds need an average speed of 4, hence an end speed
    // of 8.
    EXPECT_FLOAT_EQ(ramps[0].endSpeed, 2.0f * 6.6f / 1.65f);
    float covered = 0.0f;
    for (std::size_t i = 0; i < 5; ++i)
    {
        const auto& r = ramps[i];
        // Speed changes evenly within a ramp, so its distance is the average of the two speeds
        // multiplied by its duration.
        EXPECT_NEAR((r.startSpeed + r.endSpeed) * 0.5f * r.timeDiff, r.distance, 1e-3f) << i;
        covered += r.distance;
    }
    EXPECT_NEAR(covered, 259.1f, 1e-3f);
    // Speed is not continuous here: the fifth ramp starts 20 percent faster than the fourth one
    // ends.
    EXPECT_FLOAT_EQ(ramps[4].startSpeed, 1.2f * ramps[3].endSpeed);
    EXPECT_FLOAT_EQ(ramps[4].time, 10.0f);
    // The sixth ramp is the stop. It begins at the target time of 10 and brings the speed to zero
    // two seconds later.
    EXPECT_FLOAT_EQ(ramps[5].time, 12.0f);
    EXPECT_FLOAT_EQ(ramps[5].timeDiff, 2.0f);
    EXPECT_EQ(ramps[5].endSpeed, 0.0f);

    // Test drives race with a target of 0: there is nothing to fit, and no division by it.
    EXPECT_TRUE(CarController::BuildRaceTimes(0.0f).empty());
}

TEST_F(OpponentRunTest, OpponentCrossesTheQuarterMileAtItsTargetTimeThenStops)
{
    // Tries the low end, the middle and the high end of the random values; the arrival time must
    // not depend on them.
    for (float share : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(share);
        opponent->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // The same opponent is used for the three runs, so its position, clock and gear go back to
        // the start first.
        opponent->aiTimer = 0.0f;
        opponent->aiGear = 0;
        engine::Random::ForceNextValues({share, share, share, share});
        SetUpRace(10.0f);
        float crossed = -1.0f;
        // This makes 1200 frames, or 20 seconds, well beyond the end of the stopping ramp at 12.
        for (int frame = 0; frame < 60 * 20; ++frame)
        {
            opponent->OnUpdate();
            // The negative start value marks that the flag has not been passed yet, so only the
            // first crossing is recorded.
            if (crossed < 0.0f && OpponentZ() >= QuarterMileFlag)
                crossed = opponent->aiTimer;
        }
        EXPECT_NEAR(crossed, 10.0f, 0.05f);
        EXPECT_NEAR(race->opponentTime, 10.0f, 2.0f * FrameTime);
        EXPECT_GT(OpponentZ(), 259.1f);
        EXPECT_LT(OpponentZ(), 330.0f);

        // Past the stopping ramp the opponent stands and no longer reports where it is.
        const float stoppedAt = OpponentZ();
        // A position the opponent could not have reported itself. If it is still there after the
        // update, nothing was written.
        TempData::opponentPosition = {0.0f, 0.0f, -1.0f};
        opponent->OnUpdate();
        EXPECT_EQ(OpponentZ(), stoppedAt);
        EXPECT_EQ(TempData::opponentPosition.z, -1.0f);
    }
}

TEST_F(OpponentRunTest, ScriptedRacesMirrorThePlayerWithTheirOffsetAndFloor)
{
    struct Case
    {
        bool testDrive;
        TutorialStep step;
        float playerSpeed;
        float expected;
    };
    // Test drives and the first tutorial race share their expected values. The result is not
    // simply proportional: a twentieth of 24.25 would be about 1.2, yet a player speed of 5 gives
    // 2.5, which is the floor. The crew race has a higher floor and a different offset.
    for (const Case& c : {Case{true, TutorialStep::TutorialComplete, 100.0f, 24.25f},
                          Case{true, TutorialStep::TutorialComplete, 5.0f, 2.5f},
                          Case{false, TutorialStep::RaceButtonClicked, 100.0f, 24.25f},
                          Case{false, TutorialStep::RaceButtonClicked, 5.0f, 2.5f},
                          Case{false, TutorialStep::CrewRaceButtonClicked, 0.0f, 6.25f},
                          Case{false, TutorialStep::CrewRaceButtonClicked, 100.0f, 25.75f},
                          Case{false, TutorialStep::NitroUsed, 400.0f, 75.0f}})
    {
        TutorialManager::CurrentTutorialStep = c.step;
        opponent->testDriving = c.testDrive;
        // Cleared before each case because a finished opponent brakes instead of following the
        // player, as the end of this test shows.
        opponent->isFinished = false;
        SetUpRace(c.testDrive ? 0.0f : 10.0f);
        player->currentSpeed = c.playerSpeed;
        opponent->OnUpdate();
        EXPECT_FLOAT_EQ(opponent->currentSpeed, c.expected) << c.playerSpeed;
    }

    // Once over the line a scripted opponent brakes instead.
    opponent->isFinished = true;
    opponent->currentSpeed = 10.0f;
    opponent->OnUpdate();
    // Braking takes off 4 units of speed per second, so one frame of a sixtieth lowers 10 to about
    // 9.93.
    EXPECT_FLOAT_EQ(opponent->currentSpeed, 10.0f - 4.0f * FrameTime);
}

TEST_F(OpponentRunTest, EngineStagesBeforeTheStartAndTheRacingStageStartsTheRace)
{
    auto* clips = engine::GameObject::Create("RaceAudio")->AddComponent<RaceAudioController>();
    // The clips live on the stack and the audio sources keep pointers to them. The speed-up clip
    // is given a length of 24, so that the start point of 4.75 lies inside it.
    engine::AudioClip hum("EngineHum"), rev("EngineRev"), speedUp("SpeedUp", 24.0f), nitro("Nitro"),
        gear("Gear");
    clips->engineHumClip = &hum;
    clips->engineRevClip = &rev;
    clips->speedUpAudioClip = &speedUp;
    clips->nitroAudioClip = &nitro;
    clips->switchGearAudioClip = &gear;
    RaceAudioController::Instance = clips;
    auto source = [this](const char* _name)
    { return engine::GameObject::Create(_name, player->transform())->AddComponent<engine::AudioSource>(); };
    player->engineAudioSource = source("Engine");
    player->nitroAudioSource = source("Nitro");
    player->switchGearAudioSource = source("Gear");
    player->engineAudioStartPoint = 4.75f;
    // The fixture starts the race, so it is taken back here; the racing stage has to set the flag
    // itself.
    race->gameStarted = false;

    // Starting the coroutine and then running one frame lets its changes take effect before they
    // are checked.
    auto stage = [this](CarController::EngineSound _sound)
    {
        player->StartCoroutine(player->StartEngineAudio(_sound));
        host.Frames(1);
    };
    stage(CarController::EngineSound::Revving);
    EXPECT_EQ(player->engineAudioSource->pitch, 2.0f);
    // Before the start the nitro source is borrowed for the rev sound. The racing stage must give
    // it back its own clip, which is checked further down.
    EXPECT_EQ(player->nitroAudioSource->clip, &rev);
    EXPECT_TRUE(player->nitroAudioSource->isPlaying());
    stage(CarController::EngineSound::BasicHum);
    EXPECT_EQ(player->engineAudioSource->pitch, 1.0f);
    EXPECT_EQ(player->engineAudioSource->clip, &hum);

    // Set before the racing stage, whose volumes are expected to follow it: the engine plays at
    // 0.5 and the gear change at a tenth of that, 0.05.
    SaveData::SetSFXVolume(0.5f);
    stage(CarController::EngineSound::Racing);
    EXPECT_TRUE(race->gameStarted);
    EXPECT_EQ(player->engineAudioSource->clip, &speedUp);
    // The tolerance leaves room for the playback that passes during the one frame the stage runs.
    EXPECT_NEAR(player->engineAudioSource->time(), 4.75f, 0.05f);
    EXPECT_FALSE(player->nitroAudioSource->isPlaying());
    EXPECT_EQ(player->nitroAudioSource->clip, &nitro);
    EXPECT_FLOAT_EQ(player->engineAudioSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(player->switchGearAudioSource->volume, 0.05f);

    // The race has started: pedal presses make no sound any more.
    stage(CarController::EngineSound::Revving);
    // Revving before the start doubled the pitch. Here the pitch stays at 1 and the speed-up clip
    // stays in place, so the request was ignored.
    EXPECT_EQ(player->engineAudioSource->pitch, 1.0f);
    EXPECT_EQ(player->engineAudioSource->clip, &speedUp);
}
