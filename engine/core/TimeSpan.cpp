/*
 * Turns fractional units of time into 100-ns ticks and does arithmetic that clamps at the int64
 * limits. The From factories differ only in the ticks per unit they hand to TicksFromUnits. That
 * conversion and operator+ both finish in SaturatingAdd, while subtraction and negation handle
 * their own limits.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine
{
namespace
{
constexpr std::int64_t MaxTicks = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MinTicks = std::numeric_limits<std::int64_t>::min();
} // namespace

std::int64_t TimeSpan::SaturatingAdd(std::int64_t _a, std::int64_t _b)
{
    std::int64_t sum = 0;
    // A sum overflows only when both operands share a sign, so the sign of _b alone picks the
    // limit.
    if (__builtin_add_overflow(_a, _b, &sum))
        return _b > 0 ? MaxTicks : MinTicks;
    return sum;
}

std::int64_t TimeSpan::TicksFromUnits(double _value, std::int64_t _ticksPerUnit)
{
    if (std::isnan(_value))
    {
        Debug::LogError("TimeSpan: a time length of NaN counts as zero");
        return 0;
    }
    // The whole units go through exact integer arithmetic so large whole values keep every tick.
    const double whole = std::trunc(_value);
    const double limit = static_cast<double>(MaxTicks / _ticksPerUnit);
    // Must come before the cast, since converting an out-of-range double to int64 is undefined.
    // Infinities end here too.
    if (std::fabs(whole) >= limit)
        return _value > 0 ? MaxTicks : MinTicks;
    const std::int64_t wholeTicks = static_cast<std::int64_t>(whole) * _ticksPerUnit;
    // For 1.5 ms the whole part gives 10000 ticks and the remaining 0.5 gives 5000.
    const std::int64_t fractionTicks = std::llround((_value - whole) * static_cast<double>(_ticksPerUnit));
    return SaturatingAdd(wholeTicks, fractionTicks);
}

TimeSpan TimeSpan::FromMilliseconds(double _value)
{
    return TimeSpan(TicksFromUnits(_value, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(double _value)
{
    return TimeSpan(TicksFromUnits(_value, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(double _value)
{
    return TimeSpan(TicksFromUnits(_value, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double _value)
{
    return TimeSpan(TicksFromUnits(_value, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(double _value)
{
    return TimeSpan(TicksFromUnits(_value, TicksPerDay));
}

TimeSpan TimeSpan::Duration() const
{
    return ticks < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const
{
    // The positive counterpart of MinTicks does not fit in int64.
    return TimeSpan(ticks == MinTicks ? MaxTicks : -ticks);
}

TimeSpan operator+(TimeSpan _a, TimeSpan _b)
{
    return TimeSpan(TimeSpan::SaturatingAdd(_a.ticks, _b.ticks));
}

TimeSpan operator-(TimeSpan _a, TimeSpan _b)
{
    std::int64_t difference = 0;
    // Subtracting a negative can only overflow upwards, and subtracting a positive only downwards.
    if (__builtin_sub_overflow(_a.ticks, _b.ticks, &difference))
        return _b.ticks < 0 ? TimeSpan::MaxValue() : TimeSpan::MinValue();
    return TimeSpan(difference);
}

} // namespace engine
