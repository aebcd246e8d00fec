/*
 * Holds the storage behind the run's shared state and puts it back to its start values when the
 * engine resets. A hook registered during static initialisation calls Reset, which other code may
 * also call directly.
 */
#include "game/Scripts/Data/TempData.h"

#include "engine/core/Engine.h"

namespace
{
// The comma expression turns the registration into an initialiser, so it happens without any
// explicit call. The lambda captures nothing and touches the fields only when it runs.
[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook([] { TempData::Reset(); }), true);
}

engine::WaitForEndOfFrame TempData::waitForEndOfFrame;
engine::WaitForSeconds TempData::waitZeroPointTwoSeconds{0.2f};
engine::WaitForSeconds TempData::waitZeroPointFiveSeconds{0.5f};
engine::WaitForSeconds TempData::waitOneSecond{1.0f};
engine::WaitForSeconds TempData::waitTwoSeconds{2.0f};
engine::WaitForSeconds TempData::waitTenSeconds{10.0f};
WaitForSecondsRealtimeCacheable TempData::waitRealtimeZeroPointFiveSeconds{0.5f};
WaitForSecondsRealtimeCacheable TempData::waitRealtimeOneSecond{1.0f};

float TempData::deltaTime = 0.0f;
bool TempData::motionBlurEnabled = false;
bool TempData::hasSeenPreloader = false;
bool TempData::hasSeenFuelPopup = false;
int TempData::consecutivePlays = 0;
engine::Vector3 TempData::playerPosition;
engine::Vector3 TempData::opponentPosition;
float TempData::fakePlayerTime = 0.0f;
float TempData::fakeOpponentTime = 0.0f;
float TempData::fakePlayerTopSpeed = 0.0f;
float TempData::fakePlayerTo60 = 0.0f;
float TempData::fakePlaeyrTo100 = 0.0f;

// Repeats the initialisers above, so a changed start value must be changed in both places. The two
// realtime waits are replaced with new objects, while the other waits stay as they are.
void TempData::Reset()
{
    waitRealtimeZeroPointFiveSeconds = WaitForSecondsRealtimeCacheable(0.5f);
    waitRealtimeOneSecond = WaitForSecondsRealtimeCacheable(1.0f);
    deltaTime = 0.0f;
    motionBlurEnabled = false;
    hasSeenPreloader = false;
    hasSeenFuelPopup = false;
    consecutivePlays = 0;
    playerPosition = engine::Vector3();
    opponentPosition = engine::Vector3();
    fakePlayerTime = 0.0f;
    fakeOpponentTime = 0.0f;
    fakePlayerTopSpeed = 0.0f;
    fakePlayerTo60 = 0.0f;
    fakePlaeyrTo100 = 0.0f;
}
