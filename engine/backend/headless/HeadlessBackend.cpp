#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine
{
namespace
{
double step = HeadlessBackend::DefaultStep;
const bool registered = []
{
    Engine::AddResetHook([] { HeadlessBackend::Reset(); });
    return true;
}();
} // namespace

void HeadlessBackend::SetStep(double _seconds)
{
    step = _seconds > 0.0 ? _seconds : DefaultStep;
}
double HeadlessBackend::Step()
{
    return step;
}

void HeadlessBackend::RunFrames(std::int64_t _frames)
{
    for (std::int64_t i = 0; i < _frames && !Engine::QuitRequested() && !Engine::IsPaused(); ++i)
        Engine::Frame(step);
}

std::int64_t HeadlessBackend::RunSeconds(double _seconds)
{
    if (!std::isfinite(_seconds) || _seconds <= 0.0)
        return 0;
    double start = Time::timeAsDouble();
    double frames = std::ceil(_seconds / step - 1e-9);
    // Far beyond any run a test makes (years of frames); keeps the counts below in range.
    constexpr double kMostFrames = 1e15;
    std::int64_t realFrames = static_cast<std::int64_t>(frames < kMostFrames ? frames : kMostFrames);
    std::int64_t run = 0;
    // Scaled time may stand still (time scale 0); never loop for ever on it.
    std::int64_t limit = realFrames * 1000 + 1;
    while (Time::timeAsDouble() - start < _seconds - 1e-9 && run < limit && !Engine::QuitRequested() &&
           !Engine::IsPaused())
    {
        if (Time::timeScale() <= 0.0f && run >= realFrames)
            break;
        Engine::Frame(step);
        ++run;
    }
    return run;
}

void HeadlessBackend::Reset()
{
    step = DefaultStep;
}

} // namespace engine
