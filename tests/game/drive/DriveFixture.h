#pragma once
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

// Stands in for the race loop: copies the frame time, lets an optional shift bot press its buttons
// first, steps the car and eases the launch as the race loop does.
class RaceStepper : public engine::Behaviour
{
public:
    CarController* car = nullptr;
    RaceGameplayManager* race = nullptr;
    bool shiftBot = false;
    bool easing = false;
    float easeTarget = 0.0f;

protected:
    void Update() override
    {
        TempData::deltaTime = engine::Time::deltaTime();
        // The bot shifts once the needle reaches the gear's shift target, the middle of the perfect window.
        if (shiftBot && car->canDrive && car->currentTransmission < 6 &&
            car->GetTachoPosition() == TachoPosition::Perfect &&
            car->currentTacho <= CarHelper::GetGearShiftPosition(car->currentTransmission))
            car->NextTransmission();
        car->OnUpdate();
        if (easing && !car->canDrive)
        {
            car->currentSpeed +=
                (easeTarget - car->currentSpeed) * engine::Mathf::Clamp01(TempData::deltaTime * 10.0f);
            if (std::fabs(car->currentSpeed - easeTarget) < 1.0f)
                car->canDrive = true;
        }
    }
};

class DriveFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    }
    void TearDown() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
        engine::Time::SetTimeScale(1.0f);
    }

    // A player car on the grid, set up by its first frame.
    CarController* SpawnCar(int _topSpeed = 250, float _power = 100.0f, float _mass = 1100.0f,
                            float _acceleration = 100.0f, float _nitroTime = 3.0f)
    {
        carAsset.upgradedMaxSpeed = _topSpeed;
        carAsset.upgradedPower = _power;
        carAsset.upgradedMass = _mass;
        carAsset.upgradedAcceleration = _acceleration;
        carAsset.upgradedNitroTime = _nitroTime;
        controller = engine::GameObject::Create("Car")->AddComponent<CarController>();
        controller->carData = &carAsset;
        controller->rotationPart = engine::GameObject::Create("Body", controller->transform())->transform();
        race = engine::GameObject::Create("Race")->AddComponent<RaceGameplayManager>();
        controller->gameManager = race;
        controller->isMenu = false;
        stepper = engine::GameObject::Create("Stepper")->AddComponent<RaceStepper>();
        stepper->car = controller;
        stepper->race = race;
        Frame(1.0 / 60.0);
        return controller;
    }

    void Frame(double _dt) { engine::Engine::Frame(_dt); }
    void Seconds(double _seconds, double _dt)
    {
        for (int i = 0, n = static_cast<int>(std::lround(_seconds / _dt)); i < n; ++i)
            Frame(_dt);
    }

    // Revs on the grid until the needle first sits in gear 1's window of the given grade.
    void RevInto(TachoPosition _grade, double _dt)
    {
        race->pressGas = true;
        for (int i = 0; i < 1000 && controller->GetTachoPosition() != _grade; ++i)
            Frame(_dt);
        race->pressGas = false;
    }

    // The launch as the race loop makes it: grade the needle, reset needle and speed, start the clock and
    // ease the speed; returns the frames until the car may drive.
    int Launch(double _dt)
    {
        const TachoPosition grade = controller->GetTachoPosition();
        race->playerPerfectStart = grade == TachoPosition::Perfect;
        race->playerGoodStart = grade == TachoPosition::Good;
        controller->currentTacho = -30.0f;
        controller->currentSpeed = 0.0f;
        race->pressGas = false;
        race->gameStarted = true;
        stepper->easeTarget = race->playerPerfectStart ? 10.0f : (race->playerGoodStart ? 6.0f : 0.0f);
        stepper->easing = true;
        int frames = 0;
        while (!controller->canDrive && frames < 1000)
        {
            Frame(_dt);
            ++frames;
        }
        return frames;
    }

    engine::TestHost host;
    Car carAsset;
    CarController* controller = nullptr;
    RaceGameplayManager* race = nullptr;
    RaceStepper* stepper = nullptr;
};
