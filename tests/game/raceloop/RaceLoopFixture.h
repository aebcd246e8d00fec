/*
 * Mutes the debug echo and marks the tutorial complete before each test, then puts the static race
 * state, tutorial step and time scale back, because statics outlive a test and would leak into the
 * next.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "tests/game/raceloop/RaceScene.h"

// A clean engine and record around one race scene, with the tutorial finished.
class RaceLoopFixture : public ::testing::Test, public RaceScene
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    }
    void TearDown() override
    {
        GameFlowManager::currentRace.reset();
        GameFlowManager::currentRaceEvent = nullptr;
        GameFlowManager::canStartRace = false;
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
        // A test can end inside a photo finish, where the scale is 0.
        engine::Time::SetTimeScale(1.0f);
    }

    // Destroyed before the RaceScene base, so both cars outlive the engine objects.
    engine::TestHost host;
};
