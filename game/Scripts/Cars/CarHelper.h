#pragma once
#include <cmath>

#include "engine/core/Mathf.h"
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
    static float TachoAngle(float _speed, float _maxTransferSpeed)
    {
        float angle = TachoRatio(_speed, _maxTransferSpeed) * TachoSweep + TachoRest;
        if (angle > 180.0f)
            angle -= 360.0f;
        return angle;
    }
    // The needle ratio, 0 when the transfer speed is 0.
    static float TachoRatio(float _speed, float _maxTransferSpeed)
    {
        if (_maxTransferSpeed == 0.0f)
            return 0.0f;
        return engine::Mathf::Clamp01(_speed / _maxTransferSpeed);
    }

    // The drive step's speed arithmetic, one definition for the car's frame step and the perfect-run
    // estimate, so the two cannot drift apart.
    static constexpr float DriveRate = 100.0f;
    static constexpr float LimiterLossFigure = 21.0f;
    static constexpr float BurstRate = 3.0f;
    static constexpr float BurstEndBand = 0.5f;
    static constexpr float GoodShiftBurst = 1.05f;
    static constexpr float PerfectShiftBurst = 1.10f;
    static constexpr float LaunchEaseRate = 10.0f;
    // The launch caps the needle here until the wheels stop spinning.
    static constexpr float LaunchTachoCap = -65.0f;

    // The gear's share of the car's base acceleration figure.
    static float GearAcceleration(float _baseSpeedAdjustment, int _gear)
    {
        const float divisor = GetSpeedMultiplier(_gear);
        return divisor != 0.0f ? _baseSpeedAdjustment / divisor : 0.0f;
    }
    // Speed gained in one step at a multiple of the gear's acceleration.
    static float AccelerationGain(float _acceleration, float _factor, float _dt)
    {
        return _acceleration * _factor * _dt;
    }
    // Speed change in one step at the limiter; the figure sets how hard it bites.
    static float LimiterLoss(float _figure, int _gear, float _dt)
    {
        return (_figure - 3.5f * static_cast<float>(_gear)) * -0.035f * _dt;
    }
    // One step of a shift burst's pull towards its target.
    static float BurstPull(float _speed, float _target, float _dt)
    {
        return (_target - _speed) * engine::Mathf::Clamp01(BurstRate * _dt);
    }
    // The car's own gain can carry the speed across the end band in one step; an upward burst that has
    // reached its target is done, or it would hold the car back for the rest of the run.
    static bool BurstReached(float _speed, float _target, bool _upward)
    {
        return _upward ? _speed >= _target - BurstEndBand : std::fabs(_speed - _target) < BurstEndBand;
    }
    // One step of the launch ease towards its target speed.
    static float LaunchEaseStep(float _speed, float _target, float _dt)
    {
        return (_target - _speed) * engine::Mathf::Clamp01(LaunchEaseRate * _dt);
    }
    // One step of nitro's push below the limiter (twice as hard with super nitro) and its drag at it.
    static float NitroGain(float _acceleration, int _predictedTransmission, bool _super, float _dt)
    {
        return _acceleration * CalculateSpeedAdditionalValue(_predictedTransmission) *
               (_super ? 2.0f * DriveRate : DriveRate) * _dt;
    }
    static float NitroLoss(float _acceleration, int _predictedTransmission, float _dt)
    {
        return _acceleration * NitroLimiterDrag(_predictedTransmission) * _dt;
    }

    // Gears 1..6 set the transfer speed from the top speed; any other gear leaves it as it is.
    static void CalculateTransferValues(int _currentGear, float _carMaxSpeed, float& _maxTransferSpeed);
    static float GetSpeedMultiplier(int _currentTransmission);
    static float GetLimiterPosition(int _currentTransmission);
    static float GetGearShiftPosition(int _currentTransmission);
    static float GetPerfectShiftRange(int _currentTransmission);
    static float GetGoodShiftRange(int _currentTransmission);
    // The gear the speed suits; the band edges themselves leave the gear as it was.
    static void CalculatePredictedTransmission(float _currentSpeed, int& _predictedTransmission)
    {
        _predictedTransmission = PredictedTransmission(_currentSpeed, _predictedTransmission);
    }
    static int PredictedTransmission(float _currentSpeed, int _previous)
    {
        if (_currentSpeed < 30.0f)
            return 1;
        if (_currentSpeed > 30.0f && _currentSpeed < 60.0f)
            return 2;
        if (_currentSpeed > 60.0f && _currentSpeed < 90.0f)
            return 3;
        if (_currentSpeed > 90.0f && _currentSpeed < 120.0f)
            return 4;
        if (_currentSpeed > 120.0f && _currentSpeed < 160.0f)
            return 5;
        if (_currentSpeed > 160.0f)
            return 6;
        return _previous;
    }
    static float CalculateSpeedAdditionalValue(int _predictedTransmission)
    {
        return _predictedTransmission >= 1 && _predictedTransmission <= 6
                   ? NitroPush[_predictedTransmission - 1]
                   : 0.0f;
    }
    static float NitroLimiterDrag(int _predictedTransmission)
    {
        return _predictedTransmission >= 1 && _predictedTransmission <= 6
                   ? NitroDrag[_predictedTransmission - 1]
                   : 0.0f;
    }
    // Signed distance of the point ahead of the car (negative once passed).
    static float Distance(const engine::Transform& _car, engine::Vector3 _targetPoint);

    // The tutorial race's variants of the tables apply up to its start.
    static bool TutorialTables();

private:
    static constexpr float NitroPush[6] = {1.1f, 1.9f, 3.0f, 2.5f, 3.2f, 3.8f};
    static constexpr float NitroDrag[6] = {0.55f, 0.95f, 1.5f, 1.25f, 1.6f, 1.9f};
};
