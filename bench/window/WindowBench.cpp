// The desktop window's frame in the game itself, offscreen with SDL's software drawing: the main menu
// and a race (pedal held, past the launch), each reached with taps through the real event system.
// "frame_ms" is one whole window frame (events, the engine frame, drawing, presenting), "allocs" the
// C++ allocations it makes, "peak_rss_MB" the process's peak resident memory after the race.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Debug.h"
#include "engine/testing/CountingNew.h"
#include "engine/testing/ScriptRunner.h"
#include "engine/testing/StandardCommands.h"
#include "engine/testing/TestHost.h"

namespace
{
using namespace engine;

constexpr const char* Menu = "Canvas/UIHolder/MainMenu";

// The game booted past the tutorial in a window of the desktop's default size; the walk to the screen
// runs headless frames, so only the measured frames are drawn.
struct Game
{
    TestHost host;
    SdlBackend window;
    std::string error;

    explicit Game(const std::string& _walk)
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Debug::SetEchoToStderr(false);
        ScriptRunner runner;
        StandardCommands::AddTo(runner);
        std::ostringstream out;
        runner.RunLine("prefs set CurrentTutorialStep string TutorialComplete", out);
        SdlBackend::Options o;
        o.hidden = true;
        o.offscreen = true;
        o.paced = false;
        o.audio = false;
        if (!window.Open(o))
        {
            error = "no offscreen window";
            return;
        }
        if (!host.Boot())
        {
            error = "the first scene did not load";
            return;
        }
        std::istringstream walk(_walk);
        if (!runner.Run(walk, out))
            error = "the walk failed: " + out.str();
        window.Run(3); // fonts, sprites and texts made before timing
    }
    ~Game() { window.Close(); }
};

void MeasureFrames(benchmark::State& _state, Game& _game)
{
    if (!_game.error.empty())
    {
        _state.SkipWithError(_game.error.c_str());
        return;
    }
    double seconds = 0.0;
    long allocs = 0;
    for (auto _ : _state)
    {
        allocations = 0;
        counting = true;
        auto start = std::chrono::steady_clock::now();
        _game.window.RunFrame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        counting = false;
        allocs += allocations;
    }
    double frames = static_cast<double>(_state.iterations());
    _state.counters["frame_ms"] = seconds * 1000.0 / frames;
    _state.counters["allocs"] = static_cast<double>(allocs) / frames;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// First, so the peak memory is the race's own and not a screen's before it.
void BM_RaceWindowFrame(benchmark::State& _state)
{
    std::string walk = std::string("seconds 8\n") + "tap " + Menu + "/bottomNav/raceButton\nseconds 2\n" +
                       "tap Canvas/UIHolder/RaceSelect/Maps/Tier1/Map/regulationRaceButton\nseconds 2\n" +
                       "tap Canvas/UIHolder/RaceSelect/raceListPanel/SharedPanel/raceButton\nseconds 6\n" +
                       "tap Canvas/UIHolder/RaceOverview/panel/skipButton\nseconds 3\n" +
                       "press Canvas/UIHolder/InGame/acceleratorPedalButton\nseconds 1\n";
    Game game(walk);
    MeasureFrames(_state, game);
    _state.counters["peak_rss_MB"] = PeakRssMb();
}
// About four seconds of the race, well before the flag.
BENCHMARK(BM_RaceWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(240);

void BM_MainMenuWindowFrame(benchmark::State& _state)
{
    Game game("seconds 8\n");
    MeasureFrames(_state, game);
}
BENCHMARK(BM_MainMenuWindowFrame)->Unit(benchmark::kMillisecond)->Iterations(240);

} // namespace

BENCHMARK_MAIN();
