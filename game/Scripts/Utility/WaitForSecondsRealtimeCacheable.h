#pragma once

#include "engine/core/Coroutine.h"

// A real-time wait that can be kept and restarted, so a routine that waits every second reuses one object:
//   co_await TempData::waitRealtimeOneSecond.Start();
// It runs at any time scale.
class WaitForSecondsRealtimeCacheable : public engine::CustomYieldInstruction
{
public:
    // Starts timing at once.
    explicit WaitForSecondsRealtimeCacheable(float _seconds);

    bool keepWaiting() override;
    // Starts timing again from now.
    WaitForSecondsRealtimeCacheable& Start();

    float waitSeconds;
    // The engine's unscaled time when timing started.
    float startTime;
};
