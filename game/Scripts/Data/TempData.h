#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Vector3.h"
#include "game/Scripts/Utility/WaitForSecondsRealtimeCacheable.h"

// The run's shared state that is never saved: cached waits, the frame's time step, per-race tallies and
// a few flags. Everything starts again with each run.
class TempData
{
public:
    TempData() = delete;

    static engine::WaitForEndOfFrame waitForEndOfFrame;
    static engine::WaitForSeconds waitZeroPointTwoSeconds;
    static engine::WaitForSeconds waitZeroPointFiveSeconds;
    static engine::WaitForSeconds waitOneSecond;
    static engine::WaitForSeconds waitTwoSeconds;
    static engine::WaitForSeconds waitTenSeconds;
    static WaitForSecondsRealtimeCacheable waitRealtimeZeroPointFiveSeconds;
    static WaitForSecondsRealtimeCacheable waitRealtimeOneSecond;

    // The frame's scaled time step, stored first in every frame by the scene root and read instead of the
    // engine's.
    static float deltaTime;
    static bool motionBlurEnabled;
    static bool hasSeenPreloader;
    static bool hasSeenFuelPopup;
    static int consecutivePlays;
    // Local positions (in their parents' space) of the two race cars.
    static engine::Vector3 playerPosition;
    static engine::Vector3 opponentPosition;
    static float fakePlayerTime;
    static float fakeOpponentTime;
    static float fakePlayerTopSpeed;
    static float fakePlayerTo60;
    static float fakePlaeyrTo100;

    static bool IsIosTarget() { return false; }

    // Every field back to its start value (engine reset).
    static void Reset();
};
