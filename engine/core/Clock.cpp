// The only place the engine reads the host's wall clock: everything else asks Clock, so tests and the
// headless runner can set and advance time.
#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>
#include <ratio>

namespace engine
{
namespace
{
// Added to the host's time since the Unix epoch to turn it into DateTime ticks of 100 ns.
constexpr std::int64_t UnixEpochTicks = 621355968000000000;

// The mutex guards both other fields, so a reader can't pair a new flag with an old time.
struct ClockState
{
    std::mutex mutex;
    bool manual = false;
    std::int64_t manualTicks = 0;
};

ClockState& State()
{
    // Built on first use, so the clock also works during the start-up of other statics.
    static ClockState state;
    return state;
}

std::int64_t SystemTicks()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return TimeSpan::SaturatingAdd(sinceEpoch.count(), UnixEpochTicks);
}
} // namespace

DateTime Clock::UtcNow()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return DateTime::FromTicks(state.manual ? state.manualTicks : SystemTicks(), DateTimeKind::Utc);
}

void Clock::Set(DateTime _utc)
{
    // Converted before locking, so the mutex is held only for the two stores.
    const DateTime utc = _utc.Kind() == DateTimeKind::Local ? _utc.ToUniversalTime() : _utc;
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.manual = true;
    state.manualTicks = utc.Ticks();
}

void Clock::Advance(TimeSpan _delta)
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // Read and written under one lock, so two threads advancing by 5 and 10 ticks move the clock
    // by 15 in total.
    const std::int64_t from = state.manual ? state.manualTicks : SystemTicks();
    state.manual = true;
    state.manualTicks = DateTime::FromTicks(from).AddTicks(_delta.Ticks()).Ticks();
}

void Clock::UseSystemClock()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    // The old manual time stays behind but isn't read again: Set and Advance both write a new one
    // when they turn the flag on.
    state.manual = false;
}

bool Clock::IsManual()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    return state.manual;
}

void Clock::Reset()
{
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.manual = false;
    state.manualTicks = 0;
}

} // namespace engine
