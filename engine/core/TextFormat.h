#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/CultureInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace engine
{

// Text forms of numbers, dates and composite messages, written the way the game's texts and saved
// records expect (.NET conventions). Nothing here reads the C locale.
//
// Composite format: "{index[,alignment][:format]}", "{{" and "}}" for braces. A bad item logs an error
// and stays in the text as it was written.
//
// Number formats (letter case ignored):
//   "" / "G" / "R"   floats and doubles: shortest text that reads back to the same value, with an exponent
//                    ("1E-05", "1E+15") past 15 digits (7 for floats) or below 0.0001; integers: plain digits
//   "N<n>"           grouped, n decimals (default 2): 1234.5 with "N0" is "1,235"
//   "F<n>"           n decimals (default 2), no grouping
//   "D<n>"           integers only, zero-padded to n digits
//   custom           '0' and '#' placeholders, one '.', ',' for grouping: "0", "0.000", "#,##0.0#"
// "N" and "F" round the exact binary value half away from zero (1234.5675 is stored as 1234.56749999...,
// so "N3" gives "1,234.567"). Custom formats first round to 15 significant digits (7 for floats), then
// half away from zero, so "0.000" gives "1234.568" for the same value.
//
// Date patterns: yyyy, yy, y, MM, M, MMM, MMMM, dd, d, ddd, dddd, HH, H, mm, m, ss, s, f..fffffff;
// 'quoted' or "quoted" text and \x are literal, as is every other character. "G" alone is the culture's
// general pattern.
class TextFormat
{
public:
    // One argument of a composite format. Texts are viewed, not copied: they live for the call.
    using Arg =
        std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string_view, DateTime, TimeSpan>;

    template <class... A> static std::string Format(std::string_view _format, const A&... _args)
    {
        return Format(CultureInfo::CurrentCulture(), _format, _args...);
    }
    template <class... A>
    static std::string Format(const CultureInfo& _culture, std::string_view _format, const A&... _args)
    {
        const std::array<Arg, sizeof...(A)> args = {MakeArg(_args)...};
        return FormatArgs(_format, args, _culture);
    }
    static std::string FormatArgs(std::string_view _format, std::span<const Arg> _args,
                                  const CultureInfo& _culture);
    // One value as "{0:format}" writes it.
    static std::string FormatValue(const Arg& _value, std::string_view _format, const CultureInfo& _culture);

    // Any integer, float or double (a float keeps float precision for the general and custom formats).
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) static std::string
        FormatNumber(T _value, std::string_view _format,
                     const CultureInfo& _culture = CultureInfo::CurrentCulture())
    {
        return FormatValue(NumberArg(_value), _format, _culture);
    }
    // .NET's Math.Round: to the nearest integer, halves to the even neighbour.
    static double RoundHalfEven(double _value);

    static std::string FormatDate(DateTime _value, std::string_view _pattern,
                                  const CultureInfo& _culture = CultureInfo::CurrentCulture());
    static std::string FormatDateGeneral(DateTime _value,
                                         const CultureInfo& _culture = CultureInfo::CurrentCulture());
    // [-][d.]hh:mm:ss[.fffffff]
    static std::string FormatTimeSpan(TimeSpan _value);

    // Accepts, after trimming white space:
    //   the culture's numeric date, day and month of one or two digits, a four-digit year: en-GB d/M/yyyy,
    //   invariant M/d/yyyy; optionally followed by spaces and H:mm or H:mm:ss (one or two digits each);
    //   ISO yyyy-MM-dd, optionally followed by 'T' or a space and HH:mm[:ss[.fffffff]], optionally 'Z'.
    // Impossible dates ("31/02/2024 00:00:00") and any other text fail. The result is Unspecified, or Utc
    // for an ISO text ending in 'Z'. On failure _out is MinValue.
    static bool TryParseDate(std::string_view _text, const CultureInfo& _culture, DateTime& _out);

    // Invariant, culture-free texts for saved values.
    static std::string FloatToString(float _value);
    static std::string DoubleToString(double _value);
    static std::string IntToString(std::int64_t _value);
    static std::string BoolToString(bool _value) { return _value ? "True" : "False"; }

    // Lenient readers: white space trimmed, optional sign, '.' decimals, exponents "1E-05" or "1e-05",
    // "Infinity" / "NaN"; a float or double beyond its range reads as infinity. Integers out of range and
    // any other text fail. On failure _out is 0 (false for bools).
    static bool TryParseFloat(std::string_view _text, float& _out);
    static bool TryParseDouble(std::string_view _text, double& _out);
    static bool TryParseInt(std::string_view _text, int& _out);
    static bool TryParseInt64(std::string_view _text, std::int64_t& _out);
    static bool TryParseInt16(std::string_view _text, std::int16_t& _out);
    // "true" / "false" in any letter case.
    static bool TryParseBool(std::string_view _text, bool& _out);

    // ASCII letters only; other bytes (UTF-8 included) are kept.
    static std::string ToUpperInvariant(std::string_view _text);
    static std::string ToLowerInvariant(std::string_view _text);

private:
    template <class T> static Arg NumberArg(T _value)
    {
        if constexpr (std::is_same_v<T, float>)
            return Arg(_value);
        else if constexpr (std::is_floating_point_v<T>)
            return Arg(static_cast<double>(_value));
        else if constexpr (std::is_signed_v<T>)
            return Arg(static_cast<std::int64_t>(_value));
        else
            return Arg(static_cast<std::uint64_t>(_value));
    }

    template <class T> static Arg MakeArg(const T& _value)
    {
        using V = std::decay_t<T>;
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, DateTime> || std::is_same_v<V, TimeSpan>)
            return Arg(_value);
        else if constexpr (std::is_same_v<V, char>)
            return Arg(std::string_view(&_value, 1));
        else if constexpr (std::is_arithmetic_v<V>)
            return NumberArg(_value);
        else if constexpr (std::is_array_v<T>)
            return Arg(std::string_view(_value));
        else if constexpr (std::is_pointer_v<V>)
            return Arg(_value != nullptr ? std::string_view(_value) : std::string_view());
        else
        {
            static_assert(std::is_convertible_v<const T&, std::string_view>,
                          "TextFormat: argument type not supported; convert it to text or a number first");
            return Arg(std::string_view(_value));
        }
    }
};

} // namespace engine
