/*
 * Fixes the exact text that numbers, dates and composite strings turn into, and what the matching
 * readers accept. Most tests walk a table of inputs and expected results and print the input when
 * one fails. The current culture and the log history are shared state, so the fixture resets both
 * before a test and the culture again afterwards. Readers report failure through their return
 * value and also overwrite the output, so the tests preset it to a value that would give away a
 * missing write.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"

using namespace engine;

namespace
{
// Begins with the default culture and an empty log; several tests end by requiring that nothing
// was logged.
class TextFormatTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CultureInfo::Reset();
        Debug::ClearHistory();
    }
    void TearDown() override { CultureInfo::Reset(); }
};

// The two families of format round differently. N and F look at the exact stored value, while
// custom patterns first round to 15 significant digits. So 1234.5665, stored slightly lower, gives
// 1,234.566 with N3 but 1234.567 with "0.000".
TEST_F(TextFormatTest, NumberFormatsRoundTheExactValueHalfAwayFromZero)
{
    struct Case
    {
        double value;
        const char* format;
        const char* expected;
    };
    // N without a count gives two decimals, and the letter may be lower case. In custom patterns #
    // prints nothing for a missing digit, so 0.5 gives ".5", and -0.0004 loses its minus sign once
    // it rounds to zero.
    const Case cases[] = {
        // 1234.5675 is stored as 1234.567500000000109..., 1234.5665 as 1234.566499999999905...
        {1234.5675, "N3", "1,234.568"},
        {1234.5665, "N3", "1,234.566"},
        {1234567.891, "N3", "1,234,567.891"},
        {999.9996, "N3", "1,000.000"},
        {0.125, "F2", "0.13"}, // an exact half goes away from zero
        {2.5, "N0", "3"},
        {-2.5, "N0", "-3"},
        {12500, "N0", "12,500"},
        {-1234567.5, "N0", "-1,234,568"},
        {999.5, "N0", "1,000"},
        {0.4, "N0", "0"},
        {1234.5, "N", "1,234.50"},
        {1234.5, "n1", "1,234.5"},
        {0.1, "N9", "0.100000000"},
        {1234.5675, "F3", "1234.568"},
        {1e21, "N0", "1,000,000,000,000,000,000,000"},
        // Custom formats: 15 significant digits first, then half away from zero.
        {1234.5665, "0.000", "1234.567"},
        {12.3456, "0.000", "12.346"},
        {7, "0.000", "7.000"},
        {0.5, "0", "1"},
        {2.25, "0.0", "2.3"},
        {-0.0004, "0.00", "0.00"},
        {1234567.5, "#,##0.0#", "1,234,567.5"},
        {0.5, "#.##", ".5"},
        // General: shortest round trip.
        {0.1 + 0.2, "", "0.30000000000000004"},
        {1234.5, "G", "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::FormatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;

    // Both cultures group with "," and write "." decimals.
    EXPECT_EQ(TextFormat::FormatNumber(1234.5675, "N3", CultureInfo::EnGB()), "1,234.568");
}

TEST_F(TextFormatTest, IntegersFormatExactly)
{
    // This is 2^53 + 1, which a double cannot hold. Passing integers through a double would print
    // a last digit of 2.
    EXPECT_EQ(TextFormat::FormatNumber(9007199254740993LL, "N0"), "9,007,199,254,740,993");
    // The smallest value cannot be negated in 64 bits, so the digits have to be produced without
    // simply flipping the sign.
    EXPECT_EQ(TextFormat::FormatNumber(std::numeric_limits<std::int64_t>::min(), "N0"),
              "-9,223,372,036,854,775,808");
    EXPECT_EQ(TextFormat::FormatNumber(std::numeric_limits<std::uint64_t>::max(), ""),
              "18446744073709551615");
    EXPECT_EQ(TextFormat::FormatNumber(12500, "N2"), "12,500.00");
    // The number after D is a minimum count of digits, filled with zeros on the left.
    EXPECT_EQ(TextFormat::FormatNumber(42, "D5"), "00042");
    EXPECT_EQ(TextFormat::FormatNumber(-42, "D"), "-42");
    EXPECT_EQ(TextFormat::FormatNumber(3, "0.000"), "3.000");
    EXPECT_EQ(TextFormat::IntToString(-2147483648LL), "-2147483648");
}

// Writes the fewest digits that read back as the same value, then picks plain or scientific form
// by size. A double needs fewer digits as a float, so the two types are converted separately.
TEST_F(TextFormatTest, FloatsWriteTheShortestRoundTripText)
{
    struct FloatCase
    {
        float value;
        const char* expected;
    };
    // 1e7 turns scientific with its single digit, yet 16777216 stays plain because all eight of
    // its digits are needed. Small values change form between 0.0001 and 0.00001, exponents have
    // at least two digits, and negative zero keeps its sign.
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {1e-05f, "1E-05"},
        {0.0001f, "0.0001"},
        {1e7f, "1E+07"},
        {1234567.0f, "1234567"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235E+38"},
        {-1.5f, "-1.5"},
        {100.0f, "100"},
        {123456.7f, "123456.7"},
        {-0.0f, "-0"},
        {1.17549435e-38f, "1.1754944E-38"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(TextFormat::FloatToString(c.value), c.expected) << c.expected;

    struct DoubleCase
    {
        double value;
        const char* expected;
    };
    // For doubles the switch for round numbers comes between 1e14 and 1e15. The last ones cover
    // the smallest and largest positive values.
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {-60, "-60"},
        {5e-324, "5E-324"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {0.00012345, "0.00012345"},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(TextFormat::DoubleToString(c.value), c.expected) << c.expected;

    EXPECT_EQ(TextFormat::FloatToString(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(TextFormat::DoubleToString(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(TextFormat::BoolToString(true), "True");
    EXPECT_EQ(TextFormat::BoolToString(false), "False");
}

// Random bit patterns reach the whole range of exponents, including very small values that
// ordinary random numbers would hardly hit.
TEST_F(TextFormatTest, FloatAndDoubleTextsReadBackBitForBit)
{
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 bits(20240305);
    for (int i = 0; i < 100000; ++i)
    {
        const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        const auto d = std::bit_cast<double>(bits());
        // Patterns for NaN and infinity are skipped, since NaN has many bit patterns but a single
        // text.
        if (std::isfinite(f))
        {
            float back = 0;
            ASSERT_TRUE(TextFormat::TryParseFloat(TextFormat::FloatToString(f), back))
                << TextFormat::FloatToString(f);
            // Compared as bits because 0.0 == -0.0 would hide a lost sign.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f))
                << TextFormat::FloatToString(f);
        }
        if (std::isfinite(d))
        {
            double back = 0;
            ASSERT_TRUE(TextFormat::TryParseDouble(TextFormat::DoubleToString(d), back));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(d))
                << TextFormat::DoubleToString(d);
        }
    }
}

// Readers accept outer spaces and one leading sign, but the rest must be one complete number. Hex,
// digit grouping, a second sign and leftover text are refused.
TEST_F(TextFormatTest, NumberReadersAreLenientButExact)
{
    struct FloatCase
    {
        const char* text;
        bool ok;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Size is not an error for floats: 1e39 succeeds as infinity and 1e-50 as zero. Refused text
    // sets the value to 0.
    const FloatCase floats[] = {
        {"1E-05", true, 1e-05f}, {"1e-05", true, 1e-05f}, {" 2.5 ", true, 2.5f}, {"+3", true, 3.0f},
        {"-0.5", true, -0.5f},   {".5", true, 0.5f},      {"1e39", true, inf},   {"-1e39", true, -inf},
        {"1e-50", true, 0.0f},   {"Infinity", true, inf}, {"abc", false, 0},     {"", false, 0},
        {"1.2.3", false, 0},     {"1,5", false, 0},       {"--1", false, 0},     {"+-1", false, 0},
        {"0x10", false, 0},      {"1 2", false, 0},
    };
    for (const FloatCase& c : floats)
    {
        // A starting value that no case expects, so a reader that forgets to write its output is
        // caught.
        float value = 99;
        EXPECT_EQ(TextFormat::TryParseFloat(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    struct IntCase
    {
        const char* text;
        bool ok;
        int value;
    };
    // Integers have no infinity to fall back on, so one step outside the range fails and gives 0,
    // while both limits themselves are read.
    const IntCase ints[] = {
        {"42", true, 42},
        {" -7 ", true, -7},
        {"+5", true, 5},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {"1.0", false, 0},
        {"- 1", false, 0},
        {"+-1", false, 0},
    };
    for (const IntCase& c : ints)
    {
        int value = 99;
        EXPECT_EQ(TextFormat::TryParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }

    std::int16_t stage = 9;
    EXPECT_TRUE(TextFormat::TryParseInt16("-32768", stage));
    EXPECT_EQ(stage, -32768);
    EXPECT_FALSE(TextFormat::TryParseInt16("32768", stage));
    // The earlier -32768 must be gone; a failed read does not keep the old value.
    EXPECT_EQ(stage, 0);

    std::int64_t ticks = 0;
    // Needs more than 53 bits, so reading through a double would lose the final 1.
    EXPECT_TRUE(TextFormat::TryParseInt64("638452190490000001", ticks));
    EXPECT_EQ(ticks, 638452190490000001);
    EXPECT_TRUE(TextFormat::TryParseInt64("-9223372036854775808", ticks));
    EXPECT_EQ(ticks, std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(TextFormat::TryParseInt64("9223372036854775808", ticks));

    struct BoolCase
    {
        const char* text;
        bool ok;
        bool value;
    };
    // Case and outer spaces do not matter, but digits and words such as "yes" are not accepted as
    // booleans.
    const BoolCase bools[] = {{"True", true, true},  {" false ", true, false}, {"TRUE", true, true},
                              {"yes", false, false}, {"1", false, false},      {"", false, false}};
    for (const BoolCase& c : bools)
    {
        // Begins with the opposite of the expected result, so an output that is not written fails
        // the check.
        bool value = !c.value;
        EXPECT_EQ(TextFormat::TryParseBool(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// In a comma-decimal locale, C library functions such as strtod and printf expect or write "0,5".
// The formatter must give the same text and values whatever the host program has set.
TEST_F(TextFormatTest, CommaDecimalHostLocaleChangesNothing)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the text returned by setlocale may be overwritten by the next call to it.
    const std::string saved = previous != nullptr ? previous : "C";
    bool found = false;
    // Once a name works the remaining ones are not tried, so the first installed locale stays
    // active. A failed call changes nothing, which is why skipping needs no restore.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        found = found || std::setlocale(LC_ALL, name) != nullptr;
    if (!found)
        GTEST_SKIP() << "no comma-decimal locale installed";
    float value = 0;
    const bool parsed = TextFormat::TryParseFloat("0.5", value);
    const std::string texts = TextFormat::FloatToString(0.25f) + " " +
                              TextFormat::FormatNumber(1234.5, "N1") + " " +
                              TextFormat::FormatNumber(2.5, "0.000");
    // Results are collected first and the locale is put back before the checks, so a failed check
    // is reported under the normal locale and later tests are unaffected.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(texts, "0.25 1,234.5 2.500");
}

TEST_F(TextFormatTest, CompositeFormatting)
{
    // A day-first culture, so that dates written without a pattern show which culture was used.
    CultureInfo::SetCurrentCulture(CultureInfo::EnGB());
    const DateTime when(2024, 3, 5, 7, 4, 9, DateTimeKind::Utc);
    EXPECT_EQ(TextFormat::Format("{0}", 12500), "12500");
    EXPECT_EQ(TextFormat::Format(">{0:N0}", 12500), ">12,500");
    // The float 187.25 is exact in binary, so its three decimals carry no rounding.
    EXPECT_EQ(TextFormat::Format("{0:N3}MPH", 187.25f), "187.250MPH");
    EXPECT_EQ(TextFormat::Format("{0:0.000}", 12.3456f), "12.346");
    EXPECT_EQ(TextFormat::Format("+{0}", 250), "+250");
    EXPECT_EQ(TextFormat::Format("ARRIVES IN:\n{0}m {1}s", 17, 5), "ARRIVES IN:\n17m 5s");
    EXPECT_EQ(TextFormat::Format("QMSave {0:yyyy-MM-dd HH:mm} UTC", when), "QMSave 2024-03-05 07:04 UTC");
    EXPECT_EQ(TextFormat::Format("{0}:{1}:{2}", when.Year(), when.Month(), when.Day()), "2024:3:5");
    EXPECT_EQ(TextFormat::Format("{0}_{1}|", "Engine", when), "Engine_05/03/2024 07:04:09|");
    // Doubled braces write one brace and do not start an item.
    EXPECT_EQ(TextFormat::Format("\n{{ '{0}', '{1}' }}", std::string("a"), std::string_view("b")),
              "\n{ 'a', 'b' }");
    EXPECT_EQ(TextFormat::Format("{0} {1} {2} {3}", 0.1f, 0.1, true, 'x'), "0.1 0.1 True x");
    // A positive width pads on the left and a negative one on the right; text longer than the
    // width would not be cut.
    EXPECT_EQ(TextFormat::Format("[{0,5}][{0,-5}]", 42), "[   42][42   ]");
    EXPECT_EQ(TextFormat::Format("{0}", TimeSpan::FromSeconds(90)), "00:01:30");
    // 90061.5 seconds are one day, one hour, one minute and 1.5 seconds. The days appear only when
    // there are some, the fraction is written with seven digits, and one minus sign covers the
    // whole span.
    EXPECT_EQ(TextFormat::Format("{0}", TimeSpan::FromSeconds(-90061.5)), "-1.01:01:01.5000000");
    // A null C string is written as nothing, and arguments may be used out of order.
    EXPECT_EQ(TextFormat::Format("{1}{0}", static_cast<const char*>(nullptr), 7u), "7");
    // A culture passed in takes precedence over the current one, so the month comes first here.
    EXPECT_EQ(TextFormat::Format(CultureInfo::InvariantCulture(), "{0}", when), "03/05/2024 07:04:09");
    EXPECT_TRUE(Debug::History().empty());
}

// A broken format string must not lose text or throw: the item stays as it was written and one
// error is logged. There is a single argument, so {1} is out of range.
TEST_F(TextFormatTest, BadCompositeItemsStayAndLog)
{
    struct Case
    {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"a {1} b", "a {1} b"}, {"{x}", "{x}"},   {"{0", "{0"},
        {"x } y", "x } y"},     {"{ 0}", "{ 0}"}, {"{0,abc}", "{0,abc}"},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so the count of one belongs to this format alone.
        Debug::ClearHistory();
        EXPECT_EQ(TextFormat::Format(c.format, 5), c.expected) << c.format;
        EXPECT_EQ(Debug::History().size(), 1u) << c.format;
        EXPECT_EQ(Debug::History().front().level, LogLevel::Error) << c.format;
    }
    Debug::ClearHistory();
    // The item itself is valid here and only the number format is unknown, so the value is written
    // in its default form and the problem is logged.
    EXPECT_EQ(TextFormat::Format("{0:Q}", 1.5), "1.5");
    EXPECT_TRUE(Debug::HistoryContains("unsupported number format 'Q'"));
}

TEST_F(TextFormatTest, CultureSelection)
{
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "");
    const DateTime when(2024, 3, 5, 14, 20, 0);
    EXPECT_EQ(when.ToString(), "03/05/2024 14:20:00");
    EXPECT_TRUE(CultureInfo::SetCurrentCulture("en-GB"));
    // Compares addresses: the current culture refers to the shared instance and is not a copy of
    // it.
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::EnGB());
    EXPECT_EQ(when.ToString(), "05/03/2024 14:20:00");
    EXPECT_FALSE(CultureInfo::SetCurrentCulture("fr-FR"));
    EXPECT_TRUE(Debug::HistoryContains("unknown culture 'fr-FR'"));
    // A failed selection leaves the culture chosen before it in place.
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "en-GB");
    EXPECT_TRUE(CultureInfo::SetCurrentCulture("invariant"));
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
    CultureInfo::SetCurrentCulture(CultureInfo::EnGB());
    CultureInfo::Reset();
    EXPECT_EQ(&CultureInfo::CurrentCulture(), &CultureInfo::InvariantCulture());
}

TEST_F(TextFormatTest, DatePatterns)
{
    // The added ticks are .1234567 of a second, with a different digit in each place so that a
    // wrong count of f's shows.
    const DateTime when = DateTime(2024, 3, 5, 7, 4, 9).AddTicks(1234567);
    struct Case
    {
        const char* pattern;
        const char* expected;
    };
    // Letters repeat to set the width. Quoted text and characters after a backslash are copied as
    // they are, fff cuts the fraction to 123 without rounding, and a lone G stands for the
    // culture's general form.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm", "2024-03-05 07:04"},
        {"d/M/yy H:m:s", "5/3/24 7:4:9"},
        {"HH:mm:ss.fff", "07:04:09.123"},
        {"fffffff", "1234567"},
        {"dd MMM yyyy, dddd", "05 Mar 2024, Tuesday"},
        {"MMMM ddd", "March Tue"},
        {"'Day' d \"of\" M", "Day 5 of 3"},
        {"yyyy\\-MM\\y", "2024-03y"},
        {"G", "05/03/2024 07:04:09"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::FormatDate(when, c.pattern, CultureInfo::EnGB()), c.expected) << c.pattern;
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(TextFormat::FormatDate(DateTime(987, 6, 7), "yyyy"), "0987");
}

TEST_F(TextFormatTest, ParsingAcceptsTheDocumentedFormsOnly)
{
    struct Case
    {
        const char* text;
        DateTime expected;
    };
    // Day and month may have one digit, the time and its seconds may be left out, and extra spaces
    // are ignored. The first day of year 1 is a valid result equal to the failure value, so
    // callers must go by the return value.
    const Case accepted[] = {
        {"05/03/2024 14:20:00", DateTime(2024, 3, 5, 14, 20, 0)},
        {"5/3/2024", DateTime(2024, 3, 5)},
        {"5/3/2024 7:04", DateTime(2024, 3, 5, 7, 4, 0)},
        {"  29/02/2024   23:59:59 ", DateTime(2024, 2, 29, 23, 59, 59)},
        {"01/01/0001 00:00:00", DateTime::MinValue()},
        {"2024-03-05T07:04:09", DateTime(2024, 3, 5, 7, 4, 9)},
        {"2024-03-05", DateTime(2024, 3, 5)},
    };
    for (const Case& c : accepted)
    {
        // Starts at the far end of the range, since the minimum is what a failed read leaves.
        DateTime value = DateTime::MaxValue();
        EXPECT_TRUE(TextFormat::TryParseDate(c.text, CultureInfo::EnGB(), value)) << c.text;
        EXPECT_EQ(value.Ticks(), c.expected.Ticks()) << c.text;
        EXPECT_EQ(value.Kind(), DateTimeKind::Unspecified) << c.text;
    }

    // Dates that do not exist, two-digit years, hour 24, a lone hour, trailing text and numeric
    // zone offsets are refused instead of being guessed at.
    const char* rejected[] = {"31/02/2024 00:00:00",
                              "29/02/2023",
                              "2024:13:5:7:4:9",
                              "2024:3:5:7:4:9",
                              "13/13/2024",
                              "05/03/24",
                              "05/03/2024 24:00:00",
                              "05/03/2024 14:60",
                              "05/03/2024 14:20:00 pm",
                              "05/03/2024 14",
                              "05/03/202414:20",
                              "05-03-2024",
                              "005/03/2024",
                              "2024-02-30T00:00:00",
                              "2024-03-05T07:04:09+01:00",
                              ""};
    for (const char* text : rejected)
    {
        DateTime value = DateTime::MaxValue();
        EXPECT_FALSE(TextFormat::TryParseDate(text, CultureInfo::EnGB(), value)) << text;
        // Nothing of a partly read date may remain in the output.
        EXPECT_EQ(value, DateTime::MinValue()) << text;
    }

    // The invariant culture reads month first; ISO with 'Z' is UTC.
    DateTime value;
    EXPECT_TRUE(TextFormat::TryParseDate("03/05/2024 14:20:00", CultureInfo::InvariantCulture(), value));
    EXPECT_EQ(value, DateTime(2024, 3, 5, 14, 20, 0));
    // There is no second attempt with the day first: 31 is no month, so the text fails.
    EXPECT_FALSE(TextFormat::TryParseDate("31/12/2024", CultureInfo::InvariantCulture(), value));
    EXPECT_TRUE(
        TextFormat::TryParseDate("2024-03-05T07:04:09.1234567Z", CultureInfo::InvariantCulture(), value));
    // Seven fraction digits are exactly whole ticks, so none are lost.
    EXPECT_EQ(value.Ticks(), DateTime(2024, 3, 5, 7, 4, 9).Ticks() + 1234567);
    EXPECT_EQ(value.Kind(), DateTimeKind::Utc);
    // Refusing text is an ordinary result and must stay quiet, even for 31 February, which the
    // DateTime constructor would log as invalid.
    EXPECT_TRUE(Debug::History().empty());
}

// Several dates could be read with day and month swapped, so text written in one culture and read
// in the other order would show up as a different date. The general form has no fractions, hence
// the whole seconds.
TEST_F(TextFormatTest, GeneralDateTextRoundTripsInBothCultures)
{
    for (const CultureInfo* culture : {&CultureInfo::EnGB(), &CultureInfo::InvariantCulture()})
    {
        for (const DateTime date : {DateTime(2024, 3, 5, 14, 20, 0), DateTime(2024, 12, 1, 0, 0, 59),
                                    DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59)})
        {
            const std::string text = TextFormat::FormatDateGeneral(date, *culture);
            DateTime back;
            EXPECT_TRUE(TextFormat::TryParseDate(text, *culture, back)) << text;
            EXPECT_EQ(back, date) << text;
        }
    }
}

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2, unlike the formatter, which rounds
// them away from zero. The smallest step off the half decides normally, and 1e16 has no fraction
// left to round.
TEST_F(TextFormatTest, RoundHalfEvenAndCase)
{
    struct Case
    {
        double value;
        double expected;
    };
    const Case cases[] = {{0.5, 0},    {1.5, 2},       {2.5, 2},     {-2.5, -2},  {-3.5, -4},
                          {2.4999, 2}, {2.5000001, 3}, {-0.4, -0.0}, {1e16, 1e16}};
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::RoundHalfEven(c.value), c.expected) << c.value;

    // Case changes touch ASCII letters alone. The two bytes of the accented letter pass through
    // unchanged, which keeps the UTF-8 text valid.
    EXPECT_EQ(TextFormat::ToUpperInvariant("Level up! \xC3\xA9"), "LEVEL UP! \xC3\xA9");
    EXPECT_EQ(TextFormat::ToLowerInvariant("CarTier A"), "cartier a");
}

} // namespace
