#include "game/Scripts/Gameplay/PerfectRunEstimate.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Mathf.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarHelper.h"

namespace
{
using engine::Mathf;

constexpr float dt = GameFlowManager::EstimateStep;
constexpr float LaunchEaseTarget = 10.0f;
// The estimate's launch runs at a small share of the drive rate, then blends up to it.
constexpr float SpinFactor = 5.0f;
constexpr float FirstBlendFactor = 33.0f;
constexpr float SecondBlendFactor = 67.0f;
// The estimate's launch-cap loss bites harder than the car's limiter.
constexpr float LaunchCapLossFigure = 300.0f;
constexpr float Unreachable = std::numeric_limits<float>::infinity();

// The neighbouring float of a finite one that is not below zero, towards larger or smaller.
float NextFloat(float _v, bool _up)
{
    if (_v == 0.0f && !_up)
        return 0.0f;
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(_v) +
                                (_up ? 1u : static_cast<std::uint32_t>(-1)));
}

// The lowest speed whose needle stands at or past the angle in a gear of this transfer speed. The
// needle only falls as the speed rises, so every faster speed is past it too, and comparing the speed
// with this one gives exactly the needle test.
float SpeedAtNeedle(float _angle, float _transferSpeed)
{
    const auto past = [&](float _v) { return CarHelper::TachoAngle(_v, _transferSpeed) <= _angle; };
    // At rest the needle reads the rest angle, at the transfer speed and beyond the full scale.
    if (CarHelper::TachoRest <= _angle)
        return 0.0f;
    if (!(_transferSpeed > 0.0f) || !(1.0f * CarHelper::TachoSweep + CarHelper::TachoRest <= _angle))
        return Unreachable;
    // Below lo the needle is short of the angle; from hi on it is past it.
    float lo = 0.0f;
    float hi = _transferSpeed;
    const float guess = Mathf::Clamp(
        _transferSpeed * ((_angle - CarHelper::TachoRest) / CarHelper::TachoSweep), 0.0f, _transferSpeed);
    // The guess lands within a few floats of the edge: walk to it, and bisect only if it is further.
    float v = guess;
    const bool startsPast = past(v);
    for (int step = 0; step < 16; ++step)
    {
        const float next = NextFloat(v, !startsPast);
        if (past(next) != startsPast)
            return startsPast ? v : next;
        v = next;
    }
    (startsPast ? hi : lo) = v;
    while (NextFloat(lo, true) < hi)
    {
        const float mid = lo + (hi - lo) * 0.5f;
        if (mid <= lo || mid >= hi)
            break;
        (past(mid) ? hi : lo) = mid;
    }
    return hi;
}

void StartBlends(PerfectRunEstimate::State& _s)
{
    _s.spinEnd = _s.launchEaseEnd + 1.5f;
    _s.firstBlendEnd = _s.launchEaseEnd + 2.0f;
    _s.launchEnd = _s.launchEaseEnd + 3.0f;
}

// Which part of the launch a step is known to be in; Any decides for itself. A loop that knows leaves
// the other parts' tests out.
enum class Phase
{
    Any,
    Spin,
    FirstBlend,
    SecondBlend,
    Driving
};

// One fixed step, written once and inlined into the run's loops so the state stays in registers.
template <Phase _phase>
[[gnu::always_inline]] inline void Tick(PerfectRunEstimate::State& _s, const PerfectRunEstimate::Figures& _f)
{
    float v = _s.speed;
    // The gear's acceleration and the launch-cap test are those of the gear the step began in.
    const PerfectRunEstimate::GearFigures& start = _f.gears[_s.gear];
    const float a = start.acceleration;
    const bool belowCap = v < start.capSpeed;

    if (v >= start.shiftSpeed && _s.gear <= 5 && v < _f.carTopSpeed - 5.0f)
    {
        ++_s.gear;
        _s.burstTarget = v * CarHelper::PerfectShiftBurst;
        _s.burstRunning = true;
        if (_s.gear == 3)
            _s.nitroPending = true;
    }

    if (_phase == Phase::Any && _s.launchEaseRunning)
    {
        v += CarHelper::LaunchEaseStep(v, LaunchEaseTarget, dt);
        if (std::fabs(v - LaunchEaseTarget) < 1.0f)
        {
            _s.launchEaseRunning = false;
            _s.launchEaseEnd = _s.clock;
            StartBlends(_s);
        }
    }

    if (_s.burstRunning)
    {
        v += CarHelper::BurstPull(v, _s.burstTarget, dt);
        if (CarHelper::BurstReached(v, _s.burstTarget, true))
            _s.burstRunning = false;
    }

    const bool launching = _phase == Phase::Any ? _s.clock < _s.launchEnd : _phase != Phase::Driving;
    if (launching)
    {
        if (_phase == Phase::Spin || (_phase == Phase::Any && _s.clock < _s.spinEnd))
            v += belowCap ? CarHelper::AccelerationGain(a, _s.launchFactor, dt)
                          : CarHelper::LimiterLoss(LaunchCapLossFigure, _s.gear, dt);
        else if (_phase == Phase::FirstBlend || (_phase == Phase::Any && _s.clock < _s.firstBlendEnd))
        {
            _s.launchFactor = FirstBlendFactor * Mathf::Clamp01(_s.firstBlend);
            _s.firstBlend += 2.0f * dt;
            v += CarHelper::AccelerationGain(a, _s.launchFactor, dt);
        }
        else
        {
            _s.launchFactor = FirstBlendFactor + SecondBlendFactor * Mathf::Clamp01(_s.secondBlend);
            _s.secondBlend += dt;
            v += CarHelper::AccelerationGain(a, _s.launchFactor, dt);
        }
    }
    else if (_s.nitroPending)
    {
        _s.predictedGear = CarHelper::PredictedTransmission(v, _s.predictedGear);
        _s.nitroLeft -= dt;
        v += CarHelper::NitroGain(a, _s.predictedGear, false, dt);
        if (_s.nitroLeft <= 0.0f)
            _s.nitroPending = false;
    }
    else
        v += CarHelper::AccelerationGain(a, CarHelper::DriveRate, dt);

    if (v <= 60.0f)
        _s.timeToSixty = _s.clock;
    else if (v <= 100.0f)
        _s.timeToHundred = _s.clock;
    // Before the cap, so one step's gain can show above the top speed.
    if (v > _s.topSpeed)
        _s.topSpeed = v;
    v = Mathf::Clamp(v, 0.0f, _f.carTopSpeed);
    _s.speed = v;
    _s.distance += dt * v * 0.25f;
    _s.clock += dt;
}
} // namespace

PerfectRunEstimate::PerfectRunEstimate(const Car& _car)
{
    const float massFactor = _car.upgradedMass / 10.0f;
    const float base =
        (massFactor != 0.0f ? _car.upgradedPower / massFactor : 0.0f) + _car.upgradedAcceleration / 200.0f;
    figures.carTopSpeed = static_cast<float>(_car.upgradedMaxSpeed);
    for (int g = 1; g <= 6; ++g)
    {
        GearFigures& gear = figures.gears[g];
        gear.acceleration = CarHelper::GearAcceleration(base, g);
        CarHelper::CalculateTransferValues(g, figures.carTopSpeed, gear.transferSpeed);
        gear.shiftSpeed = SpeedAtNeedle(
            CarHelper::GetGearShiftPosition(g) + CarHelper::GetPerfectShiftRange(g), gear.transferSpeed);
        gear.capSpeed = SpeedAtNeedle(CarHelper::LaunchTachoCap, gear.transferSpeed);
    }
    state.nitroLeft = _car.upgradedNitroTime;
    state.launchFactor = SpinFactor;
    StartBlends(state);
}

float PerfectRunEstimate::Needle() const
{
    return CarHelper::TachoAngle(state.speed, figures.gears[state.gear].transferSpeed);
}

void PerfectRunEstimate::CalculateNextTick()
{
    Tick<Phase::Any>(state, figures);
}

GameFlowManager::EstimatedFinishTimes PerfectRunEstimate::Run()
{
    // A car that cannot move would never cover the distance: stop at a bound far beyond any real run.
    constexpr int MaxSteps = 100000;
    constexpr float Distance = GameFlowManager::EstimateDistance;
    State s = state;
    int step = 0;
    const auto going = [&] { return s.distance < Distance && step < MaxSteps; };
    for (; going() && s.launchEaseRunning; ++step)
        Tick<Phase::Any>(s, figures);
    for (; going() && s.clock < s.spinEnd; ++step)
        Tick<Phase::Spin>(s, figures);
    for (; going() && s.clock < s.firstBlendEnd; ++step)
        Tick<Phase::FirstBlend>(s, figures);
    for (; going() && s.clock < s.launchEnd; ++step)
        Tick<Phase::SecondBlend>(s, figures);
    for (; going(); ++step)
    {
        const float speed = s.speed;
        const int gear = s.gear;
        const float topSpeed = s.topSpeed;
        const float timeToSixty = s.timeToSixty;
        const float timeToHundred = s.timeToHundred;
        const bool burstRunning = s.burstRunning;
        Tick<Phase::Driving>(s, figures);
        // A step that left everything but the clock and the distance as it was (at top speed, nothing
        // left to shift, no nitro, any burst still pulling at a target past the top speed) is every
        // later step too: the speed it moves at is the same each time.
        if (s.speed == speed && s.gear == gear && s.burstRunning == burstRunning && !s.nitroPending &&
            s.topSpeed == topSpeed && s.timeToSixty == timeToSixty && s.timeToHundred == timeToHundred)
        {
            const float each = dt * s.speed * 0.25f;
            for (++step; s.distance < Distance && step < MaxSteps; ++step)
            {
                s.distance += each;
                s.clock += dt;
            }
            break;
        }
    }
    state = s;
    return Result();
}

GameFlowManager::EstimatedFinishTimes PerfectRunEstimate::Result() const
{
    return GameFlowManager::EstimatedFinishTimes{state.clock, state.topSpeed, state.timeToSixty,
                                                 state.timeToHundred};
}
