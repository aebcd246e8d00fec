/*
 * Checks the date and time types tick by tick: spans, calendar arithmetic, saturation at the range
 * ends, zone conversion and the replaceable clock. Clock, log history and the C library's zone are
 * process-wide state, so the fixture resets the first two and a scoped guard swaps the TZ variable
 * for the length of a block. Equality between dates compares ticks alone, which is why the kind is
 * asserted on lines of its own. Expected zone results are mostly compared as text, so a failure
 * shows readable times.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"

using namespace engine;

namespace
{
// POSIX rule strings, so the zones need no tz database and behave the same on every machine.
constexpr const char* Paris = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX counts offsets westwards, so 5 means UTC-5, and the daylight name without an offset is one
// hour ahead of that. The changes fall on the second Sunday of March and the first Sunday of
// November, at the default 02:00 local time.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";
// The sign is the reverse of everyday notation: -1 here is one hour ahead of UTC. With no daylight
// rule the offset is fixed, so expected values can be worked out by adding or taking one hour.
constexpr const char* PlusOne = "<+01>-1";

// Switches the C library's zone for one test and puts the caller's back afterwards.
class ScopedZone
{
public:
    // Saves the old value before overwriting it; the order matters because the text that getenv
    // points to may change or move once setenv runs, hence the copy into a string.
    explicit ScopedZone(const char* _tz)
    {
        if (const char* old = std::getenv("TZ"))
            previous = old;
        setenv("TZ", _tz, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect
        // conversions that use the cached zone.
        tzset();
    }
    // Undoes the constructor on every way out of the block, including a failed ASSERT that returns
    // early. A variable that was not set before is removed again rather than left behind.
    ~ScopedZone()
    {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the zone a second time, possibly after another guard had already
    // changed it.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    // Holds no value when TZ was not set, which keeps "not set" apart from any text it might have
    // had.
    std::optional<std::string> previous;
};

DateTime Utc(int _y, int _mo, int _d, int _h = 0, int _mi = 0, int _s = 0)
{
    return DateTime(_y, _mo, _d, _h, _mi, _s, DateTimeKind::Utc);
}
DateTime Local(int _y, int _mo, int _d, int _h = 0, int _mi = 0, int _s = 0)
{
    return DateTime(_y, _mo, _d, _h, _mi, _s, DateTimeKind::Local);
}
// Drops fractions of a second and the kind, so two values with equal text may still differ in
// ticks or in being local or UTC.
std::string Text(DateTime _value)
{
    return TextFormat::FormatDate(_value, "yyyy-MM-dd HH:mm:ss");
}

class DateTimeTest : public ::testing::Test
{
protected:
    // Starts from the host clock and an empty log, so a test that counts messages sees just its
    // own.
    void SetUp() override
    {
        Clock::Reset();
        Debug::ClearHistory();
    }
    // Stops a manual time set by one test from leaking into whatever runs next in the same
    // process.
    void TearDown() override { Clock::Reset(); }
};

// Each part is what remains after the larger units are taken out, and it carries the sign of the
// span. Minus 17 minutes 59 seconds therefore reads as -17 and -59, not as -18 and 1, and one tick
// less than a millisecond reads as zero.
TEST(TimeSpanTest, ComponentsTruncateTowardZeroLikeNet)
{
    struct Case
    {
        std::int64_t ticks;
        int days, hours, minutes, seconds, milliseconds;
    };
    const Case cases[] = {
        {TimeSpan::TicksPerDay + 2 * TimeSpan::TicksPerHour + 3 * TimeSpan::TicksPerMinute +
             4 * TimeSpan::TicksPerSecond + 5 * TimeSpan::TicksPerMillisecond,
         1, 2, 3, 4, 5},
        {-(17 * TimeSpan::TicksPerMinute + 59 * TimeSpan::TicksPerSecond), 0, 0, -17, -59, 0},
        {TimeSpan::TicksPerMillisecond - 1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const TimeSpan span = TimeSpan::FromTicks(c.ticks);
        EXPECT_EQ(span.Days(), c.days) << c.ticks;
        EXPECT_EQ(span.Hours(), c.hours) << c.ticks;
        EXPECT_EQ(span.Minutes(), c.minutes) << c.ticks;
        EXPECT_EQ(span.Seconds(), c.seconds) << c.ticks;
        EXPECT_EQ(span.Milliseconds(), c.milliseconds) << c.ticks;
    }
    // The delivery countdown reads whole minutes truncated and the seconds part.
    const TimeSpan left = TimeSpan::FromSeconds(17 * 60 + 59.9);
    // The span is 1079.9 seconds, or about 17.998 minutes. The cast drops the fraction, which
    // keeps the minutes consistent with the 59 shown as seconds; rounding would give 18.
    EXPECT_EQ(static_cast<int>(left.TotalMinutes()), 17);
    EXPECT_EQ(left.Seconds(), 59);
    // TotalDays is the whole span as a fraction, unlike Days, which would be 1 here.
    EXPECT_DOUBLE_EQ(TimeSpan::FromHours(36).TotalDays(), 1.5);
}

// The factories take doubles, so they must cope with values that no 64-bit tick count can hold.
// Those clamp to the nearest end, infinities included.
TEST(TimeSpanTest, FactoriesRoundToTicksAndSaturate)
{
    // A tick is 100 nanoseconds, so 0.3 seconds is 3,000,000 ticks and 1.5 milliseconds is 15,000.
    EXPECT_EQ(TimeSpan::FromSeconds(0.3).Ticks(), 3000000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(-1.5).Ticks(), -15000);
    EXPECT_EQ(TimeSpan::FromDays(1e6).Ticks(), 1000000 * TimeSpan::TicksPerDay);
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromMinutes(-INFINITY), TimeSpan::MinValue());
    // These span tests have no fixture, so the history is emptied here; otherwise an older message
    // could satisfy the check for "NaN".
    Debug::ClearHistory();
    EXPECT_EQ(TimeSpan::FromHours(NAN), TimeSpan::Zero());
    EXPECT_TRUE(Debug::HistoryContains("NaN"));
}

TEST(TimeSpanTest, ArithmeticSaturates)
{
    const TimeSpan one = TimeSpan::FromTicks(1);
    EXPECT_EQ(TimeSpan::MaxValue() + one, TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - one, TimeSpan::MinValue());
    // Opposite signs cannot overflow: -2^63 plus 2^63 - 1 is exactly -1, so no clamping may happen
    // here.
    EXPECT_EQ(TimeSpan::MinValue() + TimeSpan::MaxValue(), -one);
    // The minimum has no positive counterpart in 64 bits, since 2^63 is one past the maximum.
    // Negation and Duration both have to clamp instead of overflowing.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromSeconds(-5).Duration(), TimeSpan::FromSeconds(5));
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
}

// Ticks count from midnight on 1 January of year 1. The 1970 value is 719,162 days of
// 864,000,000,000 ticks, and the maximum is the last tick before year 10000.
TEST_F(DateTimeTest, CalendarMatchesKnownTicks)
{
    EXPECT_EQ(DateTime().Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 4, 9).Ticks(), 638452190490000000);
    EXPECT_EQ(DateTime(9999, 12, 31).Ticks(), 3155378112000000000);
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().Millisecond(), 999);

    EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
    EXPECT_EQ(DateTime(2024, 3, 5).GetDayOfWeek(), DayOfWeek::Tuesday);
    EXPECT_EQ(DateTime(9999, 12, 31).GetDayOfWeek(), DayOfWeek::Friday);
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    // 31 days of January, 28 of February and one more give 60 in a common year.
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);

    // A century is a leap year when it divides by 400, so 2000 is one and 1900 is not.
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    // A month outside 1 to 12 has no days, and 0 lets a caller reject whatever day comes with it.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

// Walks the whole calendar, about 3.65 million days, and rebuilds each date from its year, month
// and day. ASSERT stops at the first mismatch instead of printing one line per day.
TEST_F(DateTimeTest, EveryDayRoundTripsThroughItsComponents)
{
    const std::int64_t lastDay = DateTime::MaxTicks / TimeSpan::TicksPerDay;
    int previousYear = 1;
    for (std::int64_t day = 0; day <= lastDay; ++day)
    {
        // Noon rather than midnight, so the check also shows that the time of day does not disturb
        // the date parts.
        const DateTime date = DateTime::FromTicks(day * TimeSpan::TicksPerDay + 12 * TimeSpan::TicksPerHour);
        const int year = date.Year();
        ASSERT_EQ(DateTime(year, date.Month(), date.Day()).Ticks(), day * TimeSpan::TicksPerDay) << day;
        // The year may stay or go up by one from one day to the next; a jump or a step back means
        // the split into years is wrong.
        ASSERT_TRUE(year == previousYear || year == previousYear + 1) << day;
        previousYear = year;
    }
    EXPECT_EQ(previousYear, 9999);
}

// A bad component does not throw: the constructor logs and yields the minimum. Raw tick counts
// take another path and are clamped to the nearest end.
TEST_F(DateTimeTest, InvalidComponentsLogAndGiveMinValue)
{
    const DateTime invalid[] = {
        DateTime(2024, 2, 30),    DateTime(2023, 2, 29),       DateTime(0, 1, 1),
        DateTime(10000, 1, 1),    DateTime(2024, 0, 1),        DateTime(2024, 13, 1),
        DateTime(2024, 1, 1, 24), DateTime(2024, 1, 1, 0, 60), DateTime(2024, 1, 1, 0, 0, -1)};
    for (const DateTime& value : invalid)
        EXPECT_EQ(value, DateTime::MinValue());
    // One message per bad value, so the count must equal the length of the array; it relies on the
    // history having been cleared in SetUp.
    EXPECT_EQ(Debug::CountContaining("not a valid date"), std::size(invalid));
    EXPECT_EQ(DateTime::FromTicks(-5).Ticks(), 0);
    EXPECT_EQ(DateTime::FromTicks(LLONG_MAX, DateTimeKind::Utc), DateTime::MaxValue());
    // The line above would pass with a lost kind, because equality ignores it.
    EXPECT_EQ(DateTime::FromTicks(LLONG_MAX, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, AddingSaturatesAtMinAndMax)
{
    const DateTime max = DateTime::MaxValue();
    const DateTime min = DateTime::MinValue();
    EXPECT_EQ(max.AddTicks(1), max);
    EXPECT_EQ(max + TimeSpan::MaxValue(), max);
    EXPECT_EQ(max.AddDays(1e300), max);
    EXPECT_EQ(max.AddYears(1), max);
    // A month count this large would overflow if it were simply added to a month index kept in an
    // int.
    EXPECT_EQ(max.AddMonths(INT_MAX), max);
    EXPECT_EQ(min.AddSeconds(-1), min);
    EXPECT_EQ(min - TimeSpan::MaxValue(), min);
    EXPECT_EQ(min.Add(TimeSpan::MinValue()), min);
    EXPECT_EQ(min.AddMonths(-1), min);
    EXPECT_EQ(min.AddYears(INT_MIN), min);
    // The full range of dates is about 3.16e18 ticks, well inside a span's 9.22e18, so the
    // difference between two dates fits without clamping.
    EXPECT_EQ(max - min, TimeSpan::FromTicks(DateTime::MaxTicks));
    EXPECT_EQ(min - max, TimeSpan::FromTicks(-DateTime::MaxTicks));

    const DateTime start = Utc(2024, 3, 5, 7, 4, 9);
    EXPECT_EQ(start.AddSeconds(1800), Utc(2024, 3, 5, 7, 34, 9));
    EXPECT_EQ(start.AddDays(-1), Utc(2024, 3, 4, 7, 4, 9));
    // Half a millisecond is 5,000 ticks; fractions must survive and not be cut to whole
    // milliseconds.
    EXPECT_EQ(start.AddMilliseconds(0.5).Ticks() - start.Ticks(), 5000);
    EXPECT_EQ(start.AddHours(1).Kind(), DateTimeKind::Utc);
    // NaN counts as a zero span, so the date stays where it was.
    EXPECT_EQ(start.AddDays(NAN), start);
}

// Months move on the calendar, not by a number of days. When the target month is shorter, the day
// drops to its last one: 31 May 2024 plus 37 months lands in June 2027 and becomes the 30th.
TEST_F(DateTimeTest, AddMonthsClipsTheDayAndKeepsTimeAndKind)
{
    struct Case
    {
        DateTime from;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {Local(2024, 1, 31, 10, 30), 1, Local(2024, 2, 29, 10, 30)},
        {Local(2023, 3, 31), -1, Local(2023, 2, 28)},
        {Local(2024, 12, 15), 1, Local(2025, 1, 15)},
        {Local(2024, 1, 15), -13, Local(2022, 12, 15)},
        {Local(2024, 5, 31), 12 * 3 + 1, Local(2027, 6, 30)},
        {Local(9999, 12, 1), 1, DateTime::MaxValue()},
    };
    for (const Case& c : cases)
    {
        const DateTime result = c.from.AddMonths(c.months);
        EXPECT_EQ(Text(result), Text(c.expected)) << Text(c.from) << " + " << c.months;
        // Holds for the clamped December 9999 case as well, so reaching the maximum must not lose
        // the local kind.
        EXPECT_EQ(result.Kind(), DateTimeKind::Local);
    }
    // 29 February falls back to the 28th in a common year, but four years back is a leap year and
    // keeps the 29th.
    EXPECT_EQ(Local(2024, 2, 29).AddYears(1), Local(2025, 2, 28));
    EXPECT_EQ(Local(2024, 2, 29).AddYears(-4), Local(2020, 2, 29));
}

TEST_F(DateTimeTest, PartsAndComparisonsIgnoreKind)
{
    const DateTime value =
        DateTime::FromTicks(Local(2024, 3, 5, 14, 20, 1).Ticks() + 1234567, DateTimeKind::Local);
    EXPECT_EQ(value.Date(), Local(2024, 3, 5));
    EXPECT_EQ(value.Date().Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.TimeOfDay(), TimeSpan::FromTicks(value.Ticks() - value.Date().Ticks()));
    // The extra 1,234,567 ticks are 0.1234567 seconds, which truncates to 123 milliseconds.
    EXPECT_EQ(value.Millisecond(), 123);
    // The readings match although they name different instants outside UTC. Convert both sides to
    // one kind before comparing if the instant matters.
    EXPECT_EQ(Utc(2024, 3, 5), Local(2024, 3, 5));
    EXPECT_LT(Utc(2024, 3, 5), Local(2024, 3, 5, 0, 0, 1));
    EXPECT_EQ(DateTime::SpecifyKind(Utc(2024, 3, 5), DateTimeKind::Local).Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, RoundTripsInAUtcPlusOneZone)
{
    ScopedZone zone(PlusOne);
    const DateTime local = Local(2024, 3, 5, 7, 4, 9);
    const DateTime utc = local.ToUniversalTime();
    EXPECT_EQ(Text(utc), "2024-03-05 06:04:09");
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(utc.ToLocalTime().Kind(), DateTimeKind::Local);

    // Unspecified is local on the way to UTC, and UTC on the way to local.
    const DateTime unspecified(2024, 3, 5, 7, 4, 9);
    // One unspecified reading goes both ways: 07:04:09 becomes 06:04:09 as UTC and 08:04:09 as
    // local. Converting it twice would therefore shift it, so callers need to know what it stands
    // for.
    EXPECT_EQ(unspecified.ToUniversalTime(), utc);
    EXPECT_EQ(Text(unspecified.ToLocalTime()), "2024-03-05 08:04:09");
    // A value already of the target kind passes through unchanged, which makes repeated conversion
    // harmless.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
}

// Paris is one hour ahead of UTC in winter and two in summer. The skipped 02:30 less one hour is
// 01:30 UTC, the same instant as 03:30 summer time, so two local readings share one result.
TEST_F(DateTimeTest, LocalTimesAcrossDaylightSavingChanges)
{
    ScopedZone zone(Paris);
    struct Case
    {
        DateTime local;
        const char* utc;
    };
    const Case cases[] = {
        {Local(2024, 3, 31, 1, 30), "2024-03-31 00:30:00"},
        {Local(2024, 3, 31, 2, 30), "2024-03-31 01:30:00"}, // skipped hour: read as standard time
        {Local(2024, 3, 31, 3, 30), "2024-03-31 01:30:00"},
        {Local(2024, 7, 1, 12, 0), "2024-07-01 10:00:00"},
        {Local(2024, 10, 27, 1, 30), "2024-10-26 23:30:00"},
        {Local(2024, 10, 27, 2, 30), "2024-10-27 01:30:00"}, // repeated hour: read as standard time
        {Local(2024, 10, 27, 3, 30), "2024-10-27 02:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.local.ToUniversalTime()), c.utc) << Text(c.local);

    // Every UTC instant comes back from local time, except those whose local time is repeated: the
    // first (summer) reading of the repeated hour comes back as its standard-time twin.
    for (const DateTime start : {Utc(2024, 3, 30, 22), Utc(2024, 10, 26, 22)})
    {
        // Six hours in quarter-hour steps from 22:00 UTC, enough to cross the change, which
        // happens at 01:00 UTC on both dates.
        for (int quarter = 0; quarter < 6 * 4; ++quarter)
        {
            const DateTime utc = start.AddMinutes(15 * quarter);
            // From 00:00 to 01:00 UTC on that night Paris clocks show 02:00 to 03:00 for the first
            // time. Half past midnight UTC reads 02:30 locally and comes back as 01:30 UTC, one
            // hour late.
            const bool repeated = utc >= Utc(2024, 10, 27, 0) && utc < Utc(2024, 10, 27, 1);
            const DateTime expected = repeated ? utc.AddHours(1) : utc;
            EXPECT_EQ(Text(utc.ToLocalTime().ToUniversalTime()), Text(expected)) << Text(utc);
        }
    }
}

TEST_F(DateTimeTest, NewYorkDaylightSavingAndZoneSwitches)
{
    const DateTime summer = Utc(2024, 7, 1, 12);
    const DateTime winter = Utc(2024, 1, 1, 12);
    {
        ScopedZone zone(NewYork);
        EXPECT_EQ(Text(summer.ToLocalTime()), "2024-07-01 08:00:00");
        EXPECT_EQ(Text(winter.ToLocalTime()), "2024-01-01 07:00:00");
        // Both odd hours use standard time here too: 02:30 is skipped and 01:30 occurs twice, and
        // each gets five hours added.
        EXPECT_EQ(Text(Local(2024, 3, 10, 2, 30).ToUniversalTime()), "2024-03-10 07:30:00");
        EXPECT_EQ(Text(Local(2024, 11, 3, 1, 30).ToUniversalTime()), "2024-11-03 06:30:00");
    }
    // The zone is read on every conversion, so a test can switch it.
    ScopedZone zone(Paris);
    EXPECT_EQ(Text(summer.ToLocalTime()), "2024-07-01 14:00:00");
}

// Near the ends an offset can push the result out of range. It must stop at the end and still take
// the new kind; in the other direction the plain offset applies.
TEST_F(DateTimeTest, ConversionsClampAtTheEnds)
{
    {
        ScopedZone zone(NewYork);
        EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());
        EXPECT_EQ(DateTime::MinValue().ToLocalTime().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local).ToUniversalTime(),
                  DateTime::MaxValue());
        // The minimum is unspecified, so it is read as New York winter time and moves five hours
        // later.
        EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue().AddHours(5));
    }
    ScopedZone zone(PlusOne);
    EXPECT_EQ(DateTime::MaxValue().ToUniversalTime(), DateTime::MaxValue().AddHours(-1));
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime(),
              DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ManualClockDrivesNowAndToday)
{
    ScopedZone zone(PlusOne);
    // Half an hour before midnight UTC is already the next day one hour to the east, so Today
    // shows that it takes the local date and not the UTC one.
    Clock::Set(Utc(2024, 3, 5, 23, 30));
    EXPECT_TRUE(Clock::IsManual());
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 5, 23, 30));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), Local(2024, 3, 6, 0, 30));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today(), Local(2024, 3, 6));

    // Game closed for 17 minutes, then the clock set back.
    Clock::Advance(TimeSpan::FromMinutes(17));
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 5, 23, 47));
    // A negative advance is allowed and moves the time back, from 23:47 to 21:47.
    Clock::Advance(TimeSpan::FromHours(-2));
    EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 3, 5, 21, 47));

    // A local time is converted; an unspecified one is taken as UTC.
    Clock::Set(Local(2024, 3, 5, 7, 4, 9));
    EXPECT_EQ(Clock::UtcNow(), Utc(2024, 3, 5, 6, 4, 9));
    Clock::Set(DateTime(2024, 3, 5, 7, 4, 9));
    EXPECT_EQ(Clock::UtcNow(), Utc(2024, 3, 5, 7, 4, 9));

    Clock::Set(DateTime::MaxValue());
    Clock::Advance(TimeSpan::FromDays(1));
    // The clock clamps like the dates do, so a day past the maximum stays at the maximum.
    EXPECT_EQ(Clock::UtcNow(), DateTime::MaxValue());
}

TEST_F(DateTimeTest, SystemClockIsTheDefaultAndComesBack)
{
    // Works out the host time without the engine's clock: whole seconds since 1970 as ticks, plus
    // the ticks of 1970 itself.
    const auto hostTicks = []
    {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                       .count() *
                   TimeSpan::TicksPerSecond +
               DateTime(1970, 1, 1).Ticks();
    };
    EXPECT_FALSE(Clock::IsManual());
    // The helper cuts off up to a second and some time passes between the two readings, so five
    // seconds of slack keep the test steady.
    EXPECT_LT(std::llabs(Clock::UtcNow().Ticks() - hostTicks()), 5 * TimeSpan::TicksPerSecond);

    Clock::Set(Utc(2024, 3, 5));
    Clock::UseSystemClock();
    EXPECT_FALSE(Clock::IsManual());
    EXPECT_LT(std::llabs(Clock::UtcNow().Ticks() - hostTicks()), 5 * TimeSpan::TicksPerSecond);

    // Advancing the host's clock freezes it at the advanced time.
    Clock::Advance(TimeSpan::FromDays(2));
    EXPECT_TRUE(Clock::IsManual());
    // Two days are taken off again, leaving the small gap between the two readings.
    EXPECT_LT(std::llabs(Clock::UtcNow().Ticks() - hostTicks() - 2 * TimeSpan::TicksPerDay),
              5 * TimeSpan::TicksPerSecond);

    Clock::Reset();
    EXPECT_FALSE(Clock::IsManual());
}

} // namespace
