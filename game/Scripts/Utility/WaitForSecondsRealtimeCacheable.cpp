/*
 * Measures a wait as unscaled time since startTime, which the constructor and Start both set; a
 * length of zero or less never waits.
 */
#include "game/Scripts/Utility/WaitForSecondsRealtimeCacheable.h"

#include "engine/core/Time.h"

WaitForSecondsRealtimeCacheable::WaitForSecondsRealtimeCacheable(float _seconds)
    : waitSeconds(_seconds), startTime(engine::Time::unscaledTime())
{
}

bool WaitForSecondsRealtimeCacheable::keepWaiting()
{
    return engine::Time::unscaledTime() - startTime < waitSeconds;
}

WaitForSecondsRealtimeCacheable& WaitForSecondsRealtimeCacheable::Start()
{
    startTime = engine::Time::unscaledTime();
    return *this;
}
