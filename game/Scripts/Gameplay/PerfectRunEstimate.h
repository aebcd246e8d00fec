#pragma once
#include "game/Scripts/Gameplay/GameFlowManager.h"

class Car;

// One perfect run of a car in fixed steps: a perfect launch, every up-shift the moment the needle enters
// the perfect window, nitro from the shift into third. Past its own launch schedule each step is the
// car's drive step (the arithmetic of CarHelper); the thresholds of each gear are worked out once, so a
// step compares speeds instead of working out the needle.
class PerfectRunEstimate
{
public:
    explicit PerfectRunEstimate(const Car& _car);

    // One fixed step.
    void CalculateNextTick();
    // Steps until the distance is covered (or a bound far past any real run, for a car that cannot
    // move); the result figures.
    GameFlowManager::EstimatedFinishTimes Run();
    bool Finished() const { return state.distance >= GameFlowManager::EstimateDistance; }
    // The launch ease and the blends are over: every later step is the car's own drive step.
    bool LaunchOver() const { return !state.launchEaseRunning && !(state.clock < state.launchEnd); }
    GameFlowManager::EstimatedFinishTimes Result() const;
    // The needle of the current speed in the current gear.
    float Needle() const;

    // What a step changes.
    struct State
    {
        float clock = 0.0f;
        float distance = 0.0f;
        float speed = 0.0f;
        int gear = 1;
        float burstTarget = 0.0f;
        bool burstRunning = false;
        bool nitroPending = false;
        float nitroLeft = 0.0f;
        int predictedGear = 1;
        bool launchEaseRunning = true;
        float launchEaseEnd = 0.0f;
        // The phase edges after the ease: wheel spin, first blend, second blend.
        float spinEnd = 0.0f;
        float firstBlendEnd = 0.0f;
        float launchEnd = 0.0f;
        float launchFactor = 0.0f;
        float firstBlend = 0.0f;
        float secondBlend = 0.0f;
        float topSpeed = 0.0f;
        float timeToSixty = 0.0f;
        float timeToHundred = 0.0f;
    };
    // What a step reads: the car's figures, worked out once per gear.
    struct GearFigures
    {
        float acceleration = 0.0f;
        float transferSpeed = 0.0f;
        // From this speed on the needle stands at or past the shallow edge of the perfect window.
        float shiftSpeed = 0.0f;
        // From this speed on the needle stands at or past the launch cap.
        float capSpeed = 0.0f;
    };
    struct Figures
    {
        GearFigures gears[7];
        float carTopSpeed = 0.0f;
    };

    State state;

private:
    Figures figures;
};
