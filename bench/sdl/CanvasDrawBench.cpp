// Drawing cost of the desktop window, offscreen: the test scene with a canvas of 300 widgets (150
// labelled panels). "frame_share" is the part of a 60 fps frame (16.7 ms) one drawn frame takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "SdlTestScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace
{
using namespace engine;

constexpr double FrameAt60 = 1.0 / 60.0;

struct Window
{
    SdlBackend backend;
    SdlTestScene scene;

    explicit Window(int _widgets)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        SdlBackend::Options o;
        o.hidden = true;
        o.paced = false;
        o.audio = false;
        backend.Open(o);
        scene.Build();
        scene.AddWidgets(_widgets / 2);
        backend.Run(2); // fonts and text textures made before timing
    }
    ~Window()
    {
        backend.Close();
        Engine::ResetAll();
    }
};

// Wall time per iteration as a share of a 60 fps frame (1.0 = the whole frame).
void Report(benchmark::State& _state, double _seconds)
{
    _state.counters["frame_share"] =
        benchmark::Counter(_seconds / FrameAt60, benchmark::Counter::kAvgIterations);
}

template <class F> double Timed(F&& _f)
{
    auto start = std::chrono::steady_clock::now();
    _f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Drawing alone: the world and the canvas into the frame texture.
void BM_DrawSceneWith300Widgets(benchmark::State& _state)
{
    Window w(300);
    if (!w.backend.isOpen())
    {
        _state.SkipWithError("no offscreen window");
        return;
    }
    double seconds = 0.0;
    for (auto _ : _state)
        seconds += Timed([&] { w.backend.Draw(); });
    Report(_state, seconds);
}
BENCHMARK(BM_DrawSceneWith300Widgets)->Unit(benchmark::kMillisecond);

// The same scene without the extra widgets, to tell the world's share from the canvas's.
void BM_DrawSceneAlone(benchmark::State& _state)
{
    Window w(0);
    if (!w.backend.isOpen())
    {
        _state.SkipWithError("no offscreen window");
        return;
    }
    double seconds = 0.0;
    for (auto _ : _state)
        seconds += Timed([&] { w.backend.Draw(); });
    Report(_state, seconds);
}
BENCHMARK(BM_DrawSceneAlone)->Unit(benchmark::kMillisecond);

// A whole window frame: events, the engine frame (layout, input routing), drawing and presenting.
void BM_WindowFrameWith300Widgets(benchmark::State& _state)
{
    Window w(300);
    if (!w.backend.isOpen())
    {
        _state.SkipWithError("no offscreen window");
        return;
    }
    double seconds = 0.0;
    for (auto _ : _state)
        seconds += Timed([&] { w.backend.RunFrame(); });
    Report(_state, seconds);
}
BENCHMARK(BM_WindowFrameWith300Widgets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
