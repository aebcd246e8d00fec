#pragma once
#include <compare>
#include <cstdint>
#include <limits>

namespace engine
{

// A signed length of time in 100-ns ticks. Arithmetic saturates at MinValue / MaxValue instead of
// overflowing; the double factories round to the nearest tick and map NaN to zero.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;

    static constexpr TimeSpan FromTicks(std::int64_t _ticks) { return TimeSpan(_ticks); }
    static TimeSpan FromMilliseconds(double _value);
    static TimeSpan FromSeconds(double _value);
    static TimeSpan FromMinutes(double _value);
    static TimeSpan FromHours(double _value);
    static TimeSpan FromDays(double _value);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
    static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }

    constexpr std::int64_t Ticks() const { return ticks; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    // Components, truncated toward zero: a negative span has negative components.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    // The absolute length (MinValue gives MaxValue).
    TimeSpan Duration() const;

    TimeSpan operator-() const;
    friend TimeSpan operator+(TimeSpan _a, TimeSpan _b);
    friend TimeSpan operator-(TimeSpan _a, TimeSpan _b);
    TimeSpan& operator+=(TimeSpan _other) { return *this = *this + _other; }
    TimeSpan& operator-=(TimeSpan _other) { return *this = *this - _other; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;

    // Adds two tick counts, clamping to the int64 range.
    static std::int64_t SaturatingAdd(std::int64_t _a, std::int64_t _b);
    // _value units of _ticksPerUnit ticks each, rounded to the nearest tick and clamped to the int64 range.
    static std::int64_t TicksFromUnits(double _value, std::int64_t _ticksPerUnit);

private:
    constexpr explicit TimeSpan(std::int64_t _ticks) : ticks(_ticks) {}

    std::int64_t ticks = 0;
};

} // namespace engine
