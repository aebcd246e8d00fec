#pragma once
#include <compare>
#include <cstdint>
#include <string>

#include "engine/core/TimeSpan.h"

namespace engine
{

enum class DateTimeKind
{
    Unspecified,
    Utc,
    Local
};

enum class DayOfWeek
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday
};

// A calendar date and time of day: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian)
// plus a kind. Every operation clamps to MinValue / MaxValue rather than overflowing. Local time is
// the C library's time zone (the TZ variable), daylight saving included.
class DateTime
{
public:
    static constexpr std::int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999

    // MinValue.
    constexpr DateTime() = default;
    // Components out of range log an error and give MinValue.
    DateTime(int _year, int _month, int _day, int _hour = 0, int _minute = 0, int _second = 0,
             DateTimeKind _kind = DateTimeKind::Unspecified);

    // Clamped into [MinValue, MaxValue].
    static DateTime FromTicks(std::int64_t _ticks, DateTimeKind _kind = DateTimeKind::Unspecified);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }
    static DateTime SpecifyKind(DateTime _value, DateTimeKind _kind)
    {
        return FromTicks(_value.ticks, _kind);
    }

    // From the engine's wall clock.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    static bool IsLeapYear(int _year);
    // 0 for a year or month out of range.
    static int DaysInMonth(int _year, int _month);

    std::int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek GetDayOfWeek() const;
    // 1 for 1 January.
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const { return FromTicks(ticks - ticks % TimeSpan::TicksPerDay, kind); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(ticks % TimeSpan::TicksPerDay); }

    // All keep the kind and saturate.
    DateTime Add(TimeSpan _span) const;
    DateTime AddTicks(std::int64_t _ticks) const;
    DateTime AddMilliseconds(double _value) const;
    DateTime AddSeconds(double _value) const;
    DateTime AddMinutes(double _value) const;
    DateTime AddHours(double _value) const;
    DateTime AddDays(double _value) const;
    // The day is clipped to the target month's length (31 January + 1 month = 28/29 February).
    DateTime AddMonths(int _months) const;
    DateTime AddYears(int _years) const;

    // Utc is returned as it is; Local and Unspecified are read as local time. A local time that falls
    // in a daylight-saving gap or overlap is read as standard time.
    DateTime ToUniversalTime() const;
    // Local is returned as it is; Utc and Unspecified are read as UTC.
    DateTime ToLocalTime() const;

    // The general date text of the current culture.
    std::string ToString() const;

    friend TimeSpan operator-(DateTime _a, DateTime _b) { return TimeSpan::FromTicks(_a.ticks - _b.ticks); }
    friend DateTime operator+(DateTime _a, TimeSpan _b) { return _a.Add(_b); }
    friend DateTime operator-(DateTime _a, TimeSpan _b) { return _a.Add(-_b); }
    DateTime& operator+=(TimeSpan _span) { return *this = Add(_span); }
    DateTime& operator-=(TimeSpan _span) { return *this = Add(-_span); }
    // Only the ticks count; the kind is ignored.
    friend bool operator==(DateTime _a, DateTime _b) { return _a.ticks == _b.ticks; }
    friend std::strong_ordering operator<=>(DateTime _a, DateTime _b) { return _a.ticks <=> _b.ticks; }

private:
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

} // namespace engine
