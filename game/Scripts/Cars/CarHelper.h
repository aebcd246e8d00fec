#pragma once
#include "engine/core/Vector3.h"

namespace engine
{
class Transform;
}

// The per-gear tables every part of the drive reads: transfer speeds, speed divisors, shift windows,
// limiter marks and nitro factors, plus the needle scale and the signed distance of the finish test.
class CarHelper
{
public:
    CarHelper() = delete;

    // Full needle travel in degrees and the rest angle.
    static constexpr float TachoRest = -30.0f;
    static constexpr float TachoSweep = -154.7f;

    // The needle angle of a speed against a transfer speed: -30 at rest, -184.7 at full scale.
    static float TachoAngle(float _speed, float _maxTransferSpeed);
    // The needle ratio, 0 when the transfer speed is 0.
    static float TachoRatio(float _speed, float _maxTransferSpeed);

    // Gears 1..6 set the transfer speed from the top speed; any other gear leaves it as it is.
    static void CalculateTransferValues(int _currentGear, float _carMaxSpeed, float& _maxTransferSpeed);
    static float GetSpeedMultiplier(int _currentTransmission);
    static float GetLimiterPosition(int _currentTransmission);
    static float GetGearShiftPosition(int _currentTransmission);
    static float GetPerfectShiftRange(int _currentTransmission);
    static float GetGoodShiftRange(int _currentTransmission);
    // The gear the speed suits; the band edges themselves leave the gear as it was.
    static void CalculatePredictedTransmission(float _currentSpeed, int& _predictedTransmission);
    static float CalculateSpeedAdditionalValue(int _predictedTransmission);
    static float NitroLimiterDrag(int _predictedTransmission);
    // Signed distance of the point ahead of the car (negative once passed).
    static float Distance(const engine::Transform& _car, engine::Vector3 _targetPoint);

private:
    static bool TutorialTables();
};
