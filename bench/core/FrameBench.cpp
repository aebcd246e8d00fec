/*
 * Times one engine frame under a fixed load: a thousand objects, each with a Spinner whose Ticker
 * coroutine adds to one shared counter.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace
{
class Spinner : public Behaviour
{
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 1.0f; }
};

Coroutine Ticker(int* _counter)
{
    // Has no end, so the coroutines do not finish and thin out the load while frames are timed.
    while (true)
    {
        ++*_counter;
        co_await NextFrame{};
    }
}

// One frame of the loop with 1,000 live behaviours and 1,000 live coroutines.
void BM_FrameWith1000BehavioursAnd1000Coroutines(benchmark::State& _state)
{
    Engine::ResetAll();
    int counter = 0;
    for (int i = 0; i < 1000; ++i)
    {
        auto* s = GameObject::Create("spinner")->AddComponent<Spinner>();
        s->StartCoroutine(Ticker(&counter));
    }
    Engine::Frame(1.0 / 60);
    for (auto _ : _state)
        Engine::Frame(1.0 / 60);
    benchmark::DoNotOptimize(counter);
    // The coroutines hold a pointer to the local counter, so the reset comes before it goes out of
    // scope.
    Engine::ResetAll();
}
BENCHMARK(BM_FrameWith1000BehavioursAnd1000Coroutines)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
