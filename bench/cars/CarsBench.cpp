#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"

namespace
{
CarsManager* SpawnRoster()
{
    static std::unique_ptr<engine::Prefab> prefab;
    if (!prefab)
        prefab = engine::Prefab::Load("Prefabs/Cars/CarsManager.prefab.json");
    return prefab->Instantiate()->GetComponent<CarsManager>();
}

// The whole start-up of the roster from a clean engine: reading the 40 car files and the catalogue,
// creating every record and rebuilding every car's figures.
void BM_CarsManagerOnAwakeFromFiles(benchmark::State& _state)
{
    engine::Debug::SetEchoToStderr(false);
    for (auto _ : _state)
    {
        _state.PauseTiming();
        auto host = std::make_unique<engine::TestHost>();
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        CarsManager* roster = SpawnRoster();
        _state.ResumeTiming();
        roster->OnAwake();
        benchmark::DoNotOptimize(roster->playerCurrentCar);
        _state.PauseTiming();
        host.reset();
        _state.ResumeTiming();
    }
}
// Each run leaves the cars it read allocated (the data cache keeps handed-out assets alive), so the
// run count is fixed.
BENCHMARK(BM_CarsManagerOnAwakeFromFiles)->Unit(benchmark::kMillisecond)->Iterations(30);

// A later start-up in the same run: the files are cached, the records are made and the figures rebuilt.
void BM_CarsManagerOnAwakeCached(benchmark::State& _state)
{
    engine::Debug::SetEchoToStderr(false);
    engine::TestHost host;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    CarsManager* roster = SpawnRoster();
    roster->OnAwake();
    for (auto _ : _state)
    {
        roster->OnAwake();
        benchmark::DoNotOptimize(roster->playerCurrentCar);
    }
}
BENCHMARK(BM_CarsManagerOnAwakeCached)->Unit(benchmark::kMicrosecond);

// One garage or race car from the loader once its body is loaded: a copy of the prefab.
void BM_CreateAssetCarPrefab(benchmark::State& _state)
{
    engine::Debug::SetEchoToStderr(false);
    engine::TestHost host;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    CarsManager* roster = SpawnRoster();
    roster->OnAwake();
    const engine::AssetReference body =
        roster->FindCarFromType(CarType::PosheGT, CarCategory::Amateur)->prefabReferenceHQ;
    AddressablesManager* loader = AddressablesManager::Instance();
    engine::GameObject* first = nullptr;
    loader->CreateAsset(body, [&](engine::GameObject* _car) { first = _car; });
    host.Frames(2);
    if (!first)
    {
        _state.SkipWithError("the car body did not load");
        return;
    }
    for (auto _ : _state)
    {
        engine::GameObject* made = nullptr;
        loader->CreateAsset(body, [&](engine::GameObject* _car) { made = _car; });
        benchmark::DoNotOptimize(made);
        _state.PauseTiming();
        loader->DestroyAsset(body, made, false);
        engine::Engine::Frame(1.0 / 60.0);
        _state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAssetCarPrefab)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
