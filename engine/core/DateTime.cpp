/*
 * Converts a tick count to calendar fields and back, and moves it between UTC and the host's local
 * time. Dividing by TicksPerDay gives a day number, which DayNumber and CivilFromDayNumber map
 * from and to year, month and day; the remainder is the time of day. Arithmetic ends in FromTicks,
 * which clamps the result. Zone shifts go through Unix seconds, because the C library is asked for
 * the offset at a given instant.
 */
#include "engine/core/DateTime.h"

#include <array>
#include <ctime>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"

namespace engine
{
namespace
{
constexpr std::int64_t UnixEpochDays = 719162; // days from 0001-01-01 to 1970-01-01
constexpr std::int64_t SecondsPerDay = 86400;

struct CivilDate
{
    int year;
    int month;
    int day;
};

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil, shifted).
std::int64_t DayNumber(int _year, int _month, int _day)
{
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end, where it shifts no other month.
    const std::int64_t y = _year - (_month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // March counts as month 0 and January as 10, so 1 January gives (153 * 10 + 2) / 5 + 1 - 1 =
    // 306 days after 1 March.
    const std::int64_t dayOfYear = (153 * (_month > 2 ? _month - 3 : _month + 9) + 2) / 5 + _day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01, era 4 gives 584388 and dayOfEra is 135080; together 719468, which cancels
    // the shift and leaves UnixEpochDays.
    return era * 146097 + dayOfEra - 719468 + UnixEpochDays;
}

CivilDate CivilFromDayNumber(std::int64_t _dayNumber)
{
    const std::int64_t z = _dayNumber - UnixEpochDays + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 of an era is the leap
    // day closing year 3: (1460 - 1) / 365 = 3, where a plain division would already say 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula in DayNumber. Day 365 gives mp = 1827 / 153 = 11, so the day is 365
    // - 337 + 1 = 29 and the month 11 - 9 = 2: 29 February, with the year raised by one below.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

std::int64_t Clamp(std::int64_t _ticks)
{
    return _ticks < 0 ? 0 : (_ticks > DateTime::MaxTicks ? DateTime::MaxTicks : _ticks);
}

std::int64_t FloorDiv(std::int64_t _a, std::int64_t _b)
{
    // Integer division truncates towards zero, so an inexact negative quotient is one too high: -1
    // / 12 gives 0 and is lowered to -1.
    const std::int64_t q = _a / _b;
    return (_a % _b != 0 && (_a < 0) != (_b < 0)) ? q - 1 : q;
}

// Seconds since 1970-01-01 00:00:00 of a tick count, rounded down (zone offsets are whole seconds).
std::int64_t UnixSeconds(std::int64_t _ticks)
{
    return FloorDiv(_ticks, TimeSpan::TicksPerSecond) - UnixEpochDays * SecondsPerDay;
}

struct ZoneOffset
{
    long seconds = 0;
    bool daylight = false;
};

// The host zone's offset from UTC at a UTC instant, re-reading TZ so tests can switch zones.
ZoneOffset OffsetAtUtc(std::int64_t _unixSeconds)
{
    // localtime_r is not required to look at TZ itself, so without this call a changed variable
    // could go unnoticed.
    tzset();
    const std::time_t instant = static_cast<std::time_t>(_unixSeconds);
    std::tm parts{};
    // An instant the library can't convert gets a zero offset and is thus treated as UTC.
    if (localtime_r(&instant, &parts) == nullptr)
        return {};
    return {parts.tm_gmtoff, parts.tm_isdst > 0};
}

// The offset that turns a local wall time into UTC. Transitions are at least days apart, so the
// offsets a day either side cover every reading; a time in a gap or an overlap is read as standard time.
long OffsetForLocal(std::int64_t _localUnixSeconds)
{
    // The local reading is passed as if it were UTC, which is wrong by the offset itself; the
    // probes a day either side make up for that near a transition.
    const std::array<ZoneOffset, 3> probes = {OffsetAtUtc(_localUnixSeconds - SecondsPerDay),
                                              OffsetAtUtc(_localUnixSeconds),
                                              OffsetAtUtc(_localUnixSeconds + SecondsPerDay)};
    bool found = false;
    ZoneOffset chosen;
    for (const ZoneOffset& probe : probes)
    {
        // A candidate counts only if the instant it leads to really has that offset.
        const ZoneOffset atResult = OffsetAtUtc(_localUnixSeconds - probe.seconds);
        if (atResult.seconds != probe.seconds)
            continue;
        // In an overlap two candidates pass. If clocks go back from +3600 to 0 at 01:00 UTC, local
        // 01:30 fits both 00:30 UTC and 01:30 UTC; the standard one replaces the daylight one.
        if (!found || (chosen.daylight && !atResult.daylight))
            chosen = atResult;
        found = true;
    }
    if (found)
        return chosen.seconds;
    // Reached for a reading in a gap. If clocks jump from 01:00 to 02:00, local 01:30 fits neither
    // 0 nor 3600, so the standard offset 0 is used and the result is 01:30 UTC, which local clocks
    // show as 02:30.
    for (const ZoneOffset& probe : probes)
    {
        if (!probe.daylight)
            return probe.seconds;
    }
    return probes[0].seconds;
}
} // namespace

DateTime::DateTime(int _year, int _month, int _day, int _hour, int _minute, int _second, DateTimeKind _kind)
    : kind(_kind)
{
    // A result of 0 means the year or month is out of range, so this one value covers both checks
    // and DayNumber sees valid dates only.
    const int daysInMonth = DaysInMonth(_year, _month);
    if (daysInMonth == 0 || _day < 1 || _day > daysInMonth || _hour < 0 || _hour > 23 || _minute < 0 ||
        _minute > 59 || _second < 0 || _second > 59)
    {
        Debug::LogError(TextFormat::Format("DateTime: {0}-{1}-{2} {3}:{4}:{5} is not a valid date; using the "
                                           "minimum date",
                                           _year, _month, _day, _hour, _minute, _second));
        // The ticks stay at 0, but the kind already holds the requested value.
        return;
    }
    ticks = DayNumber(_year, _month, _day) * TimeSpan::TicksPerDay + _hour * TimeSpan::TicksPerHour +
            _minute * TimeSpan::TicksPerMinute + _second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t _ticks, DateTimeKind _kind)
{
    DateTime result;
    result.ticks = Clamp(_ticks);
    result.kind = _kind;
    return result;
}

DateTime DateTime::UtcNow()
{
    return Clock::UtcNow();
}
DateTime DateTime::Now()
{
    return Clock::UtcNow().ToLocalTime();
}
DateTime DateTime::Today()
{
    return Now().Date();
}

bool DateTime::IsLeapYear(int _year)
{
    return _year % 4 == 0 && (_year % 100 != 0 || _year % 400 == 0);
}

int DateTime::DaysInMonth(int _year, int _month)
{
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (_year < 1 || _year > 9999 || _month < 1 || _month > 12)
        return 0;
    return _month == 2 && IsLeapYear(_year) ? 29 : lengths[static_cast<std::size_t>(_month - 1)];
}

int DateTime::Year() const
{
    return CivilFromDayNumber(ticks / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const
{
    return CivilFromDayNumber(ticks / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const
{
    return CivilFromDayNumber(ticks / TimeSpan::TicksPerDay).day;
}

// Day number 0 plus 1 gives 1, which is Monday because the enum starts with Sunday at 0.
engine::DayOfWeek DateTime::GetDayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const
{
    const std::int64_t dayNumber = ticks / TimeSpan::TicksPerDay;
    return static_cast<int>(dayNumber - DayNumber(CivilFromDayNumber(dayNumber).year, 1, 1) + 1);
}

DateTime DateTime::Add(TimeSpan _span) const
{
    return AddTicks(_span.Ticks());
}
// Add and the methods taking a fixed-length unit all end here, so clamping and keeping the kind
// are handled in one place.
DateTime DateTime::AddTicks(std::int64_t _ticks) const
{
    return FromTicks(TimeSpan::SaturatingAdd(ticks, _ticks), kind);
}
DateTime DateTime::AddMilliseconds(double _value) const
{
    return AddTicks(TimeSpan::TicksFromUnits(_value, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(double _value) const
{
    return AddTicks(TimeSpan::TicksFromUnits(_value, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(double _value) const
{
    return AddTicks(TimeSpan::TicksFromUnits(_value, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(double _value) const
{
    return AddTicks(TimeSpan::TicksFromUnits(_value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double _value) const
{
    return AddTicks(TimeSpan::TicksFromUnits(_value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int _months) const
{
    const CivilDate date = CivilFromDayNumber(ticks / TimeSpan::TicksPerDay);
    // Months are counted in one 64-bit run, so a large argument can't overflow. January 2024 minus
    // one month is 24288 - 1 = 24287, which splits into year 2023 and remainder 11, December.
    const std::int64_t monthIndex = static_cast<std::int64_t>(date.year) * 12 + (date.month - 1) + _months;
    const std::int64_t year = FloorDiv(monthIndex, 12);
    if (year < 1)
        return FromTicks(0, kind);
    if (year > 9999)
        return FromTicks(MaxTicks, kind);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    const int lastDay = DaysInMonth(static_cast<int>(year), month);
    const int day = date.day < lastDay ? date.day : lastDay;
    // The remainder carries the time of day over unchanged.
    return FromTicks(DayNumber(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                         ticks % TimeSpan::TicksPerDay,
                     kind);
}

DateTime DateTime::AddYears(int _years) const
{
    const std::int64_t months = static_cast<std::int64_t>(_years) * 12;
    // A shift beyond 10000 years leaves the range from any starting date, so it saturates here,
    // and what remains fits the int that AddMonths takes.
    if (months > 12 * 10000)
        return FromTicks(MaxTicks, kind);
    if (months < -12 * 10000)
        return FromTicks(0, kind);
    // Going through months also clips the day: 29 February 2024 plus one year is 28 February 2025.
    return AddMonths(static_cast<int>(months));
}

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc)
        return *this;
    const long offset = OffsetForLocal(UnixSeconds(ticks));
    // The offset is local minus UTC, so it is subtracted here and added in ToLocalTime: with 3600,
    // local 12:00 becomes 11:00 UTC.
    return FromTicks(ticks - offset * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (kind == DateTimeKind::Local)
        return *this;
    // The ticks already name a UTC instant, so one lookup is enough and no gap or overlap can
    // arise.
    const long offset = OffsetAtUtc(UnixSeconds(ticks)).seconds;
    return FromTicks(ticks + offset * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

std::string DateTime::ToString() const
{
    return TextFormat::FormatDateGeneral(*this, CultureInfo::CurrentCulture());
}

} // namespace engine
