/*
 * Turns a gear number into the drive's tuning figures by indexing constant tables, so gear n reads
 * entry n - 1. A gear outside a table gets a fixed fallback, or leaves the caller's value
 * untouched in the transfer speed's case. Two of the lookups first ask TutorialTables and answer
 * differently up to the tutorial race's start, so the same gear can give different figures during
 * one session.
 */
#include "game/Scripts/Cars/CarHelper.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

namespace
{
constexpr float TransferSpeedPercent[] = {50.0f, 90.0f, 110.0f, 120.0f, 160.0f, 200.0f};
constexpr float SpeedDivisor[] = {0.75f, 2.25f, 8.0f, 15.0f, 10.0f, 10.0f};
constexpr float LimiterAngle[] = {-129.6f, -151.2f, -157.68f, -160.92f, -154.08f, -167.0f};
// Five entries, like the two width tables below: sixth gear has no upshift and takes the getters'
// fallbacks.
constexpr float ShiftTarget[] = {-110.0f, -140.0f, -150.0f, -155.0f, -150.0f};
constexpr float PerfectHalfWidth[] = {10.0f, 6.0f, 4.0f, 3.0f, 2.0f};
constexpr float GoodHalfWidth[] = {20.0f, 12.0f, 8.0f, 6.0f, 4.0f};

bool InGears(int _gear, int _last)
{
    return _gear >= 1 && _gear <= _last;
}
} // namespace

bool CarHelper::TutorialTables()
{
    return TutorialManager::CurrentTutorialStep <= TutorialStep::TutorialRaceStarted;
}

void CarHelper::CalculateTransferValues(int _currentGear, float _carMaxSpeed, float& _maxTransferSpeed)
{
    // Gear 3 with a top speed of 200 gives 200 / 100 * 110 = 220.
    if (InGears(_currentGear, 6))
        _maxTransferSpeed = _carMaxSpeed / 100.0f * TransferSpeedPercent[_currentGear - 1];
}

float CarHelper::GetSpeedMultiplier(int _currentTransmission)
{
    // This branch has no gear check: gear 2 gives 3.0 instead of 2.25, and gear 0 gives 0, which
    // GearAcceleration turns into no acceleration.
    if (TutorialTables())
        return static_cast<float>(_currentTransmission) * 1.5f;
    return InGears(_currentTransmission, 6) ? SpeedDivisor[_currentTransmission - 1] : 10.0f;
}

float CarHelper::GetLimiterPosition(int _currentTransmission)
{
    return InGears(_currentTransmission, 6) ? LimiterAngle[_currentTransmission - 1] : -167.0f;
}

float CarHelper::GetGearShiftPosition(int _currentTransmission)
{
    if (_currentTransmission == 1 && TutorialTables())
        return -130.0f;
    return InGears(_currentTransmission, 5) ? ShiftTarget[_currentTransmission - 1] : 0.0f;
}

float CarHelper::GetPerfectShiftRange(int _currentTransmission)
{
    return InGears(_currentTransmission, 5) ? PerfectHalfWidth[_currentTransmission - 1] : 1.0f;
}

float CarHelper::GetGoodShiftRange(int _currentTransmission)
{
    return InGears(_currentTransmission, 5) ? GoodHalfWidth[_currentTransmission - 1] : 4.0f;
}

float CarHelper::Distance(const engine::Transform& _car, engine::Vector3 _targetPoint)
{
    const engine::Vector3 v = _car.InverseTransformPoint(_targetPoint);
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The sine carries the sign of local z: (3, 0, 4) has length 5 and sine 0.8, giving 4, while z
    // = -4 gives -4. Height counts through the length, so (0, 3, 4) gives 5.
    return length * std::sin(std::atan2(v.z, v.x));
}
