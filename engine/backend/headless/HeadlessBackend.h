#pragma once
#include <cstdint>

namespace engine
{

// Runs frames without a window, at a fixed step, as fast as the machine allows.
class HeadlessBackend
{
public:
    static constexpr double DefaultStep = 1.0 / 60.0;

    static void SetStep(double _seconds);
    static double Step();
    // Neither runs anything while the application is paused, nor after a quit was asked for.
    static void RunFrames(std::int64_t _frames);
    // Steps whole frames until at least _seconds of game (scaled) time passed; at a time scale of 0 it
    // stops after the same number of frames real time would take. Returns the frames run.
    static std::int64_t RunSeconds(double _seconds);
    static void Reset();
};

} // namespace engine
