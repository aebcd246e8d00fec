#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/TestHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "tests/game/raceloop/RaceScene.h"

// Headless races as the tests run them: the race loop stepping both cars (the opponent on its generated
// run), the bot at the pedal and shift buttons, and a canvas holding the in-race layout.
namespace
{
void Quiet()
{
    engine::Debug::SetEchoToStderr(false);
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
}

// False when the in-race layout could not be built.
bool AddRaceCanvas()
{
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    std::unique_ptr<engine::Prefab> layout = engine::Prefab::Load("Prefabs/Menus/InGame.prefab.json");
    return layout != nullptr && layout->Instantiate(canvas->transform()) != nullptr;
}

void Reset()
{
    GameFlowManager::currentRace.reset();
    GameFlowManager::currentRaceEvent = nullptr;
    GameFlowManager::canStartRace = false;
    engine::Time::SetTimeScale(1.0f);
}

// Frames per second of the racing phase: from the end of the launch ease to the flag, over and over.
void BM_RacingPhaseFrame(benchmark::State& _state)
{
    engine::TestHost host;
    Quiet();
    if (!AddRaceCanvas())
        _state.SetLabel("without the in-race layout");
    auto scene = std::make_unique<RaceScene>();
    auto start = [&]
    {
        scene->BuildRace();
        if (!scene->RunToRacing())
            _state.SkipWithError("the race never reached the racing phase");
    };
    start();
    long frames = 0;
    for (auto _ : _state)
    {
        if (scene->race->hasPlayerFinished)
        {
            _state.PauseTiming();
            scene->DestroyRace();
            start();
            _state.ResumeTiming();
        }
        RaceScene::Frame();
        ++frames;
    }
    _state.SetItemsProcessed(frames);
    _state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    Reset();
}
BENCHMARK(BM_RacingPhaseFrame)->Unit(benchmark::kMicrosecond);

// Whole races per second: scene set-up, cars, grid clip, count-down, launch, racing, finish and the
// end-of-race wait.
void BM_WholeRace(benchmark::State& _state)
{
    engine::TestHost host;
    Quiet();
    if (!AddRaceCanvas())
        _state.SetLabel("without the in-race layout");
    long races = 0;
    for (auto _ : _state)
    {
        RaceScene scene;
        scene.BuildRace();
        if (!scene.RunUntil([&] { return !GameFlowManager::canStartRace; }))
        {
            _state.SkipWithError("the race never ended");
            break;
        }
        scene.DestroyRace();
        ++races;
    }
    _state.counters["races_per_s"] =
        benchmark::Counter(static_cast<double>(races), benchmark::Counter::kIsRate);
    Reset();
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
