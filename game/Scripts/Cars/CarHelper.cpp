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
constexpr float ShiftTarget[] = {-110.0f, -140.0f, -150.0f, -155.0f, -150.0f};
constexpr float PerfectHalfWidth[] = {10.0f, 6.0f, 4.0f, 3.0f, 2.0f};
constexpr float GoodHalfWidth[] = {20.0f, 12.0f, 8.0f, 6.0f, 4.0f};
constexpr float NitroPush[] = {1.1f, 1.9f, 3.0f, 2.5f, 3.2f, 3.8f};
constexpr float NitroDrag[] = {0.55f, 0.95f, 1.5f, 1.25f, 1.6f, 1.9f};

bool InGears(int _gear, int _last) { return _gear >= 1 && _gear <= _last; }
} // namespace

bool CarHelper::TutorialTables()
{
    return TutorialManager::CurrentTutorialStep <= TutorialStep::TutorialRaceStarted;
}

float CarHelper::TachoRatio(float _speed, float _maxTransferSpeed)
{
    if (_maxTransferSpeed == 0.0f)
        return 0.0f;
    return engine::Mathf::Clamp01(_speed / _maxTransferSpeed);
}

float CarHelper::TachoAngle(float _speed, float _maxTransferSpeed)
{
    float angle = TachoRatio(_speed, _maxTransferSpeed) * TachoSweep + TachoRest;
    if (angle > 180.0f)
        angle -= 360.0f;
    return angle;
}

void CarHelper::CalculateTransferValues(int _currentGear, float _carMaxSpeed, float& _maxTransferSpeed)
{
    if (InGears(_currentGear, 6))
        _maxTransferSpeed = _carMaxSpeed / 100.0f * TransferSpeedPercent[_currentGear - 1];
}

float CarHelper::GetSpeedMultiplier(int _currentTransmission)
{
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

void CarHelper::CalculatePredictedTransmission(float _currentSpeed, int& _predictedTransmission)
{
    if (_currentSpeed < 30.0f)
        _predictedTransmission = 1;
    else if (_currentSpeed > 30.0f && _currentSpeed < 60.0f)
        _predictedTransmission = 2;
    else if (_currentSpeed > 60.0f && _currentSpeed < 90.0f)
        _predictedTransmission = 3;
    else if (_currentSpeed > 90.0f && _currentSpeed < 120.0f)
        _predictedTransmission = 4;
    else if (_currentSpeed > 120.0f && _currentSpeed < 160.0f)
        _predictedTransmission = 5;
    else if (_currentSpeed > 160.0f)
        _predictedTransmission = 6;
}

float CarHelper::CalculateSpeedAdditionalValue(int _predictedTransmission)
{
    return InGears(_predictedTransmission, 6) ? NitroPush[_predictedTransmission - 1] : 0.0f;
}

float CarHelper::NitroLimiterDrag(int _predictedTransmission)
{
    return InGears(_predictedTransmission, 6) ? NitroDrag[_predictedTransmission - 1] : 0.0f;
}

float CarHelper::Distance(const engine::Transform& _car, engine::Vector3 _targetPoint)
{
    const engine::Vector3 v = _car.InverseTransformPoint(_targetPoint);
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length * std::sin(std::atan2(v.z, v.x));
}
