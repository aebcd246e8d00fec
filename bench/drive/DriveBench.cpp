#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/CountingNew.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarHelper.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/RaceGameplayManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

namespace
{
constexpr float QuarterMile = 257.4f;
constexpr double Hz60 = 1.0 / 60.0;

struct CarFigures
{
    int topSpeed;
    float power, mass, acceleration, nitroTime;
};
// The slowest and the fastest car of the catalogue.
constexpr CarFigures Slowest{200, 80.0f, 1250.0f, 90.0f, 2.5f};
constexpr CarFigures Fastest{365, 150.0f, 1005.0f, 156.0f, 4.0f};

void Fill(Car& _car, const CarFigures& _f)
{
    _car.upgradedMaxSpeed = _f.topSpeed;
    _car.upgradedPower = _f.power;
    _car.upgradedMass = _f.mass;
    _car.upgradedAcceleration = _f.acceleration;
    _car.upgradedNitroTime = _f.nitroTime;
}

void BM_Estimate(benchmark::State& _state)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    Car car;
    Fill(car, _state.range(0) == 0 ? Slowest : Fastest);
    for (auto _ : _state)
        benchmark::DoNotOptimize(GameFlowManager::SimulateFinishTime(car));
    _state.SetItemsProcessed(_state.iterations());
}
BENCHMARK(BM_Estimate)->Arg(0)->Arg(1);

// The race loop's part, as in a real race: the car's step once a frame, perfect shifts, then the
// engine's routines. Returns the frames to the line.
class BenchRace : public engine::Behaviour
{
public:
    CarController* car = nullptr;
    // Set in a frame that starts a routine: a shift's burst or the launch wheel spin.
    bool startedRoutine = false;

protected:
    void Update() override
    {
        TempData::deltaTime = engine::Time::deltaTime();
        const bool wasSpinning = car->wheelSpinStatus != CarController::WheelSpinStatus::NotYetWheelSpun;
        if (car->canDrive && car->currentTransmission < 6 &&
            car->GetTachoPosition() == TachoPosition::Perfect &&
            car->currentTacho <= CarHelper::GetGearShiftPosition(car->currentTransmission))
            startedRoutine = car->NextTransmission();
        car->OnUpdate();
        if (!wasSpinning && car->wheelSpinStatus != CarController::WheelSpinStatus::NotYetWheelSpun)
            startedRoutine = true;
    }
};

// One quarter mile of drive steps at 60 Hz, from a perfect launch.
void BM_RaceOfDriveSteps(benchmark::State& _state)
{
    engine::Debug::SetEchoToStderr(false);
    engine::TestHost host;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    Car carAsset;
    Fill(carAsset, _state.range(0) == 0 ? Slowest : Fastest);
    long steadyAllocations = 0;
    long routineAllocations = 0;
    long frames = 0;
    for (auto _ : _state)
    {
        _state.PauseTiming();
        auto* car = engine::GameObject::Create("Car")->AddComponent<CarController>();
        car->carData = &carAsset;
        auto* race = engine::GameObject::Create("Race")->AddComponent<RaceGameplayManager>();
        car->gameManager = race;
        car->isMenu = false;
        auto* driver = engine::GameObject::Create("Driver")->AddComponent<BenchRace>();
        driver->car = car;
        engine::Engine::Frame(Hz60);
        // Straight to a perfect launch: the eased speed of 10 and the drive step on.
        race->playerPerfectStart = true;
        race->gameStarted = true;
        car->currentTacho = -30.0f;
        car->currentSpeed = 10.0f;
        car->canDrive = true;
        _state.ResumeTiming();
        while (car->transform()->localPosition().z < QuarterMile)
        {
            driver->startedRoutine = false;
            const long before = allocations.load();
            counting = true;
            engine::Engine::Frame(Hz60);
            counting = false;
            (driver->startedRoutine ? routineAllocations : steadyAllocations) += allocations.load() - before;
            ++frames;
        }
        _state.PauseTiming();
        engine::Destroy(car->gameObject());
        engine::Destroy(race->gameObject());
        engine::Destroy(driver->gameObject());
        engine::Engine::Frame(Hz60);
        _state.ResumeTiming();
    }
    const auto perRace = [](long _n)
    { return benchmark::Counter(static_cast<double>(_n), benchmark::Counter::kAvgIterations); };
    _state.counters["frames"] = perRace(frames);
    // Whole engine frames. Only a frame that starts a routine (a graded shift's burst, the launch wheel
    // spin) allocates: the routine's own frame.
    _state.counters["allocsSteadyFrames"] = perRace(steadyAllocations);
    _state.counters["allocsRoutineStarts"] = perRace(routineAllocations);
    if (steadyAllocations != 0)
        _state.SkipWithError("a racing frame allocated");
}
BENCHMARK(BM_RaceOfDriveSteps)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
