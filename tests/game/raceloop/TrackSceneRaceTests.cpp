/*
 * Runs a full race in each authored track scene, with only the driver added by code. The race
 * record has to be in place before LoadScene, since the race manager in the scene works from it.
 * The same bot then drives until canStartRace goes false.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "tests/game/raceloop/RaceLoopFixture.h"

// The track scenes as authored: their race rig, clips and keyframe events carry a race from the grid to
// the end-of-race wait.
TEST_F(RaceLoopFixture, EveryTrackSceneRunsARaceFromItsOwnClips)
{
    for (const char* scene : {"Track1Day", "Track1Night", "Track1Snow"})
    {
        // Adds the scene's name to a failure message, which would otherwise not say which pass of
        // the loop failed.
        SCOPED_TRACE(scene);
        GameFlowManager::currentRace =
            std::make_unique<Race>(nullptr, 0, SceneReference{}, &opponentCar, Race::RaceLength::QuarterMile,
                                   0, 0, 10.0f, RaceRewardType::None);
        GameFlowManager::currentRace->overriddenPlayerCar = &playerCar;
        GameFlowManager::canStartRace = true;
        engine::SceneManager::LoadScene(scene);
        // The scene brings its own race manager, so BuildRace is not used and the inherited
        // pointers are set by hand.
        race = RaceGameplayManager::Instance;
        ASSERT_NE(race, nullptr);
        driver = engine::GameObject::Create("Driver")->AddComponent<RaceDriver>();
        driver->race = race;

        ASSERT_TRUE(RunUntil([&] { return !race->startingCutscene; })) << "the grid clip never ended";
        ASSERT_TRUE(RunUntil([&] { return race->gameStarted; })) << "the count-down clip never launched";
        ASSERT_TRUE(RunUntil([&] { return !GameFlowManager::canStartRace; })) << "the race never ended";
        EXPECT_TRUE(race->hasPlayerFinished);
        EXPECT_FLOAT_EQ(race->finishFlag->transform()->localPosition().z, FlagZ);
        EXPECT_EQ(race->prevVirtualCam, RaceGameplayManager::VirtualCameras::Finish);
        // Each pass creates its own driver, so the old one is removed before the next scene loads.
        engine::Destroy(driver->gameObject());
        Frame();
    }
}
