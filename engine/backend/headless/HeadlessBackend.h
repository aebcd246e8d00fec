#pragma once

namespace engine
{

// Runs frames without a window, at a fixed step, as fast as the machine allows.
class HeadlessBackend
{
public:
    static constexpr double DefaultStep = 1.0 / 60.0;

    static void SetStep(double _seconds);
    static double Step();
    static void RunFrames(int _frames);
    // Steps whole frames until at least _seconds of game (scaled) time passed; at a time scale of 0 it
    // stops after the same number of frames real time would take. Returns the frames run.
    static int RunSeconds(double _seconds);
    static void Reset();
};

} // namespace engine
