#pragma once

#include "engine/core/DateTime.h"

namespace engine
{

// The wall clock. Runs on the host's clock until a test or the headless runner sets it; from then on
// it is manual and moves only by Advance (forward or back) until UseSystemClock or Reset.
class Clock
{
public:
    // Kind Utc.
    static DateTime UtcNow();
    // Switches to the manual clock at this time. Local times are converted; Unspecified counts as UTC.
    static void Set(DateTime _utc);
    // Moves the manual clock (saturating); on the host's clock, first freezes it at the current time.
    static void Advance(TimeSpan _delta);
    static void UseSystemClock();
    static bool IsManual();
    // Back to the host's clock.
    static void Reset();
};

} // namespace engine
