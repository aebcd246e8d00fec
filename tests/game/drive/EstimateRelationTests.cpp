#include <cstdlib>

#include "engine/assets/Resources.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/PerfectRunEstimate.h"
#include "tests/game/drive/DriveFixture.h"

namespace
{
constexpr float Step = GameFlowManager::EstimateStep;

// The estimate's perfect driver at the car's own controls: up-shifts the moment the needle of the
// current speed enters the perfect window, nitro on the shift into third, then the car's frame step.
class PerfectDriver : public engine::Behaviour
{
public:
    CarController* car = nullptr;

protected:
    void Update() override
    {
        TempData::deltaTime = engine::Time::deltaTime();
        // The needle of the speed the frame starts with, which the shift is graded on.
        car->CalculateTachometerArrowAngle(car->currentSpeed);
        const int gear = car->currentTransmission;
        if (gear <= 5 &&
            car->currentTacho <=
                CarHelper::GetGearShiftPosition(gear) + CarHelper::GetPerfectShiftRange(gear) &&
            car->NextTransmission() && car->currentTransmission == 3 &&
            car->nitroStatus == CarController::NitroStatus::NotYetUsedNitro)
            car->NitroUsed();
        car->OnUpdate();
    }
};

class EstimateRelationTest : public DriveFixture
{
protected:
    // Steps to the line of the estimate and of the car's own frame step at the estimate's step, the car
    // taking over the estimate's state once its launch schedule is over and no burst is running.
    void Race(const Car& _stats, int& _estimateSteps, int& _carFrames)
    {
        PerfectRunEstimate estimate(_stats);
        int steps = 0;
        while (!(estimate.LaunchOver() && !estimate.state.burstRunning) && !estimate.Finished())
        {
            estimate.CalculateNextTick();
            ++steps;
        }
        const PerfectRunEstimate::State handover = estimate.state;
        const int handoverSteps = steps;
        while (!estimate.Finished())
        {
            estimate.CalculateNextTick();
            ++steps;
        }
        _estimateSteps = steps;

        CarController* car = SpawnCar(_stats.upgradedMaxSpeed, _stats.upgradedPower, _stats.upgradedMass,
                                      _stats.upgradedAcceleration, _stats.upgradedNitroTime);
        stepper->SetEnabled(false);
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<PerfectDriver>();
        driver->car = car;
        race->gameStarted = true;
        car->canDrive = true;
        car->wheelSpinStatus = CarController::WheelSpinStatus::WheelSpinDone;
        car->currentSpeed = handover.speed;
        car->speedInLastFrame = handover.speed;
        car->currentTransmission = handover.gear;
        CarHelper::CalculateTransferValues(car->currentTransmission, car->carMaxSpeed, car->maxTransferSpeed);
        car->transform()->SetLocalPosition(engine::Vector3{0.0f, 0.0f, handover.distance});
        car->currentNitro = handover.nitroLeft;
        if (handover.nitroPending)
            car->nitroStatus = CarController::NitroStatus::NitroUsed;
        else if (handover.gear >= 3)
            car->nitroStatus = CarController::NitroStatus::NitroFinished;
        int frames = 0;
        while (car->transform()->localPosition().z < GameFlowManager::EstimateDistance && frames < 10000)
        {
            Frame(Step);
            ++frames;
        }
        _carFrames = handoverSteps + frames;
    }
};

TEST_F(EstimateRelationTest, TheEstimateIsACarsOwnDriveStepWithPerfectShiftsAtTheEstimatesStep)
{
    struct Case
    {
        const char* what;
        int topSpeed;
        float power, mass, acceleration, nitroTime;
        TutorialStep step;
    };
    const Case cases[] = {
        {"new-car figures", 250, 100.0f, 1100.0f, 100.0f, 3.0f, TutorialStep::TutorialComplete},
        {"slowest catalogue car", 200, 80.0f, 1250.0f, 90.0f, 2.5f, TutorialStep::TutorialComplete},
        {"fastest catalogue car", 365, 150.0f, 1005.0f, 156.0f, 4.0f, TutorialStep::TutorialComplete},
        {"strong car whose bursts jump their band", 300, 150.0f, 1000.0f, 120.0f, 4.0f,
         TutorialStep::TutorialComplete},
        {"tutorial tables", 250, 100.0f, 1100.0f, 100.0f, 3.0f, TutorialStep::TutorialRaceStarted},
    };
    for (const Case& c : cases)
    {
        TutorialManager::CurrentTutorialStep = c.step;
        Car stats;
        stats.upgradedMaxSpeed = c.topSpeed;
        stats.upgradedPower = c.power;
        stats.upgradedMass = c.mass;
        stats.upgradedAcceleration = c.acceleration;
        stats.upgradedNitroTime = c.nitroTime;
        int estimateSteps = 0;
        int carFrames = 0;
        Race(stats, estimateSteps, carFrames);
        // The car moves on the speed it starts a frame with and pulls its bursts after its own gain, the
        // estimate the other way round: a step or two apart at most.
        EXPECT_LE(std::abs(estimateSteps - carFrames), 2)
            << c.what << ": estimate " << estimateSteps << " steps, car " << carFrames << " frames";
        EXPECT_NEAR(GameFlowManager::SimulateFinishTime(stats).finishTime, estimateSteps * Step, 1e-3f)
            << c.what;
    }
}
} // namespace

namespace
{
// The run's loops skip what each part of the run cannot meet and stop stepping once every step is the
// same; one plain step at a time must come to exactly the same figures.
TEST_F(EstimateRelationTest, TheRunsShortCutsGiveExactlyTheFiguresOfPlainSteps)
{
    struct Case
    {
        int topSpeed;
        float power, mass, acceleration, nitroTime;
        TutorialStep step;
    };
    const Case cases[] = {
        {200, 80.0f, 1250.0f, 90.0f, 2.5f, TutorialStep::TutorialComplete},
        {365, 150.0f, 1005.0f, 156.0f, 4.0f, TutorialStep::TutorialComplete},
        {300, 150.0f, 1000.0f, 120.0f, 4.0f, TutorialStep::TutorialComplete},
        {250, 100.0f, 1100.0f, 100.0f, 0.0f, TutorialStep::TutorialRaceStarted},
        // A burst whose target lies past the top speed pulls to the line; a car of no mass; a car that
        // never moves.
        {120, 300.0f, 900.0f, 200.0f, 6.0f, TutorialStep::TutorialComplete},
        {250, 100.0f, 0.0f, 100.0f, 3.0f, TutorialStep::TutorialComplete},
        {0, 100.0f, 1100.0f, 100.0f, 3.0f, TutorialStep::TutorialComplete},
    };
    for (const Case& c : cases)
    {
        TutorialManager::CurrentTutorialStep = c.step;
        Car stats;
        stats.upgradedMaxSpeed = c.topSpeed;
        stats.upgradedPower = c.power;
        stats.upgradedMass = c.mass;
        stats.upgradedAcceleration = c.acceleration;
        stats.upgradedNitroTime = c.nitroTime;
        PerfectRunEstimate plain(stats);
        for (int step = 0; step < 100000 && !plain.Finished(); ++step)
            plain.CalculateNextTick();
        const GameFlowManager::EstimatedFinishTimes stepped = plain.Result();
        const GameFlowManager::EstimatedFinishTimes run = PerfectRunEstimate(stats).Run();
        EXPECT_EQ(run.finishTime, stepped.finishTime) << c.topSpeed;
        EXPECT_EQ(run.topSpeed, stepped.topSpeed) << c.topSpeed;
        EXPECT_EQ(run.timeToSixty, stepped.timeToSixty) << c.topSpeed;
        EXPECT_EQ(run.timeToHundred, stepped.timeToHundred) << c.topSpeed;
    }
}
} // namespace
