#include "engine/backend/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine
{
namespace
{
double step = HeadlessBackend::DefaultStep;
const bool registered = [] {
    Engine::AddResetHook([] { HeadlessBackend::Reset(); });
    return true;
}();
} // namespace

void HeadlessBackend::SetStep(double _seconds) { step = _seconds > 0.0 ? _seconds : DefaultStep; }
double HeadlessBackend::Step() { return step; }

void HeadlessBackend::RunFrames(int _frames)
{
    for (int i = 0; i < _frames && !Engine::QuitRequested(); ++i)
        Engine::Frame(step);
}

int HeadlessBackend::RunSeconds(double _seconds)
{
    double start = Time::timeAsDouble();
    int realFrames = static_cast<int>(std::ceil(_seconds / step - 1e-9));
    int run = 0;
    // Scaled time may stand still (time scale 0); never loop for ever on it.
    int limit = realFrames * 1000 + 1;
    while (Time::timeAsDouble() - start < _seconds - 1e-9 && run < limit && !Engine::QuitRequested())
    {
        if (Time::timeScale() <= 0.0f && run >= realFrames)
            break;
        Engine::Frame(step);
        ++run;
    }
    return run;
}

void HeadlessBackend::Reset() { step = DefaultStep; }

} // namespace engine
