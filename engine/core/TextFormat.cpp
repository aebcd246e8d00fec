/*
 * Writes numbers, dates and time spans as text after .NET's format strings, and reads them back. A
 * number is first turned into DecimalDigits, then GeneralText, FixedText or CustomText rounds it
 * and lays it out with the culture's separators. FormatArgs finds the items in a format string,
 * and FormatArgValue picks the path by the argument's type. The date parsers eat a view from the
 * front and succeed only when nothing is left. A bad format is logged and still yields text; a
 * failed parse returns false with a default in _out.
 */
#include "engine/core/TextFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine
{
namespace
{
// ASCII only: these never consult the C locale.
bool IsDigit(char _c)
{
    return _c >= '0' && _c <= '9';
}
bool IsLetter(char _c)
{
    return (_c >= 'a' && _c <= 'z') || (_c >= 'A' && _c <= 'Z');
}
char ToUpper(char _c)
{
    return _c >= 'a' && _c <= 'z' ? static_cast<char>(_c - 'a' + 'A') : _c;
}

// A decimal number as .NET's formatter holds it: value = 0.digits × 10^scale, no leading or trailing
// zeros in digits (empty for zero).
struct DecimalDigits
{
    // Kept apart from the digits, so a zero can still be negative.
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with scale 2, 12000 is "12" with scale 5, and 0.05 is "5" with scale -1.
    int scale = 0;
};

// Restores the form after digits were added or cut. Dropping a leading zero lowers the scale,
// dropping a trailing one does not: "00120" with scale 3 becomes "12" with scale 1, still 1.2.
void TrimZeros(DecimalDigits& _number)
{
    const std::size_t first = _number.digits.find_first_not_of('0');
    if (first == std::string::npos)
    {
        _number.digits.clear();
        _number.scale = 0;
        return;
    }
    _number.digits.erase(0, first);
    _number.scale -= static_cast<int>(first);
    _number.digits.erase(_number.digits.find_last_not_of('0') + 1);
}

// Reads to_chars' scientific text "d.ddde+XX" of a non-negative value.
DecimalDigits FromScientific(std::string_view _text, bool _negative)
{
    DecimalDigits number;
    number.negative = _negative;
    const std::size_t e = _text.find('e');
    for (char c : _text.substr(0, e))
    {
        if (c != '.')
            number.digits += c;
    }
    int exponent = 0;
    std::string_view exponentText = _text.substr(e + 1);
    // from_chars refuses a leading plus, so it is taken off first; a minus is read as it is.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The text has one digit before the point and this form has none, hence the extra one:
    // "1.25e+01" gives "125" with scale 2.
    number.scale = exponent + 1;
    TrimZeros(number);
    return number;
}

// Shortest digits that read back to the same float or double.
template <class F> DecimalDigits ShortestDigits(F _value)
{
    // Zero carries only its sign; -0.0 ends up as "-0" in the general form.
    if (_value == 0)
        return {std::signbit(_value), "", 0};
    std::array<char, 64> buffer{};
    // The type F matters: 0.1f gives the single digit 1, while the same value widened to double
    // would give 0.10000000149011612.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(_value),
                                      std::chars_format::scientific);
    return FromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())),
        std::signbit(_value));
}

// _significant digits, correctly rounded from the binary value.
DecimalDigits SignificantDigits(double _value, int _significant)
{
    if (_value == 0)
        return {std::signbit(_value), "", 0};
    std::array<char, 64> buffer{};
    // The precision counts digits after the point, so it is one less than the digits wanted.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(_value),
                                      std::chars_format::scientific, _significant - 1);
    return FromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())),
        std::signbit(_value));
}

// Every digit of the binary value.
DecimalDigits ExactDigits(double _value)
{
    DecimalDigits number;
    number.negative = std::signbit(_value);
    if (_value == 0)
        return number;
    int exponent = 0;
    std::frexp(_value, &exponent);
    // value = m × 2^(exponent - 53) with an integer m, so it has at most 53 - exponent decimals.
    const int decimals = std::max(0, 53 - exponent);
    // Room for both extremes: the smallest double asks for 1126 decimals by the formula above, and
    // the largest has 309 whole digits.
    std::array<char, 1600> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(_value),
                                      std::chars_format::fixed, decimals);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    number.digits = whole;
    if (point != std::string_view::npos)
        number.digits += text.substr(point + 1);
    // For 0.05 the whole part is "0", so the scale starts at 1; TrimZeros then takes off two zeros
    // and brings it to -1.
    number.scale = static_cast<int>(whole.size());
    TrimZeros(number);
    return number;
}

// The scale is the digit count before trimming, so 1200 becomes "12" with scale 4.
DecimalDigits IntegerDigits(bool _negative, std::uint64_t _magnitude)
{
    DecimalDigits number;
    number.negative = _negative;
    number.digits = std::to_string(_magnitude);
    number.scale = static_cast<int>(number.digits.size());
    TrimZeros(number);
    return number;
}

// Keeps _keep leading digits, rounding the dropped part half up (on the magnitude, so away from zero).
void RoundAt(DecimalDigits& _number, int _keep)
{
    // The cut lies at least one place ahead of the first digit, so the value is under a tenth of
    // the last place kept: 0.001 to one decimal has _keep -1 and becomes zero.
    if (_keep < 0)
    {
        _number.digits.clear();
        _number.scale = 0;
        return;
    }
    const std::size_t keep = static_cast<std::size_t>(_keep);
    if (keep >= _number.digits.size())
        return;
    // With _keep 0 the first digit alone decides: 0.05 to one decimal becomes 0.1, and 0.04
    // becomes 0.
    const bool up = _number.digits[keep] >= '5';
    _number.digits.resize(keep);
    if (up)
    {
        // A nine that goes up turns to zero and carries, so it is dropped and the digit before it
        // is raised. If nothing but nines was kept, the value becomes a power of ten: "9996" with
        // scale 1 cut to 3 digits ends as "1" with scale 2, which is 10.
        while (!_number.digits.empty() && _number.digits.back() == '9')
            _number.digits.pop_back();
        if (_number.digits.empty())
        {
            _number.digits = "1";
            ++_number.scale;
        }
        else
            ++_number.digits.back();
    }
    // The cut can leave zeros at the end or no digits; trimming restores the form but keeps the
    // sign.
    TrimZeros(_number);
}

// Counts from the right: a separator goes in where the digits still to come are a multiple of
// three, so "1234567" is split before its second and fifth digits.
std::string GroupDigits(const std::string& _whole, const std::string& _separator)
{
    std::string grouped;
    for (std::size_t i = 0; i < _whole.size(); ++i)
    {
        if (i > 0 && (_whole.size() - i) % 3 == 0)
            grouped += _separator;
        grouped += _whole[i];
    }
    return grouped;
}

// Puts back the zeros that trimming removed: "12" with scale 5 gives "12000". Values below one
// give an empty string, and the caller decides whether to write a zero.
std::string WholePart(const DecimalDigits& _number)
{
    if (_number.scale <= 0)
        return "";
    std::string whole = _number.digits.substr(0, static_cast<std::size_t>(_number.scale));
    whole.resize(static_cast<std::size_t>(_number.scale), '0');
    return whole;
}

// Reads zeros on both sides of the stored digits. For 0.05, with scale -1, the first decimal asks
// for index -1 and gets '0', the second asks for index 0 and gets '5'.
char DigitAt(const DecimalDigits& _number, int _index)
{
    return _index >= 0 && _index < static_cast<int>(_number.digits.size())
               ? _number.digits[static_cast<std::size_t>(_index)]
               : '0';
}

// "N" and "F": exact rounding, then a fixed number of decimals.
std::string FixedText(DecimalDigits _number, int _decimals, bool _grouped, const CultureInfo& _culture)
{
    // Rounding can raise the scale, so the whole part and decimals are taken only afterwards:
    // 9.996 to two decimals comes out as 10.00.
    RoundAt(_number, _number.scale + _decimals);
    std::string whole = WholePart(_number);
    if (whole.empty())
        whole = "0";
    // The sign stays even if the value rounds to zero: -0.001 with two decimals is -0.00.
    // CustomText drops it in that case.
    std::string text = _number.negative ? "-" : "";
    text += _grouped ? GroupDigits(whole, _culture.NumberGroupSeparator()) : whole;
    if (_decimals > 0)
    {
        text += _culture.NumberDecimalSeparator();
        for (int i = 0; i < _decimals; ++i)
            text += DigitAt(_number, _number.scale + i);
    }
    return text;
}

// The general form: plain digits, or d.dddE+XX past nMaxDigits or below 0.0001.
std::string GeneralText(const DecimalDigits& _number, int _precision, const CultureInfo& _culture)
{
    std::string text = _number.negative ? "-" : "";
    if (_number.digits.empty())
        return text + "0";
    const int count = static_cast<int>(_number.digits.size());
    // Callers pass 7 for a float and 15 for a double, and a longer digit string raises the limit.
    // As a float, 12345678 is written plainly while 10000000, with one stored digit, becomes
    // 1E+07.
    const int maxDigits = std::max(count, _precision);
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    if (_number.scale > maxDigits || _number.scale < -3)
    {
        text += _number.digits[0];
        if (count > 1)
            text += _culture.NumberDecimalSeparator() + _number.digits.substr(1);
        const int exponent = _number.scale - 1;
        text += exponent < 0 ? "E-" : "E+";
        const std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
        if (exponentDigits.size() < 2)
            text += '0';
        return text + exponentDigits;
    }
    const std::string whole = WholePart(_number);
    text += whole.empty() ? "0" : whole;
    if (count > _number.scale)
    {
        text += _culture.NumberDecimalSeparator();
        // Fills the gap between the point and the first digit: scale -3 adds three zeros.
        for (int i = std::min(_number.scale, 0); i < 0; ++i)
            text += '0';
        text += _number.digits.substr(static_cast<std::size_t>(std::max(_number.scale, 0)));
    }
    return text;
}

// A custom pattern boiled down to counts: "#,##0.0#" asks for at least one whole digit, one or two
// decimals, and grouping.
struct CustomNumberFormat
{
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// Understands 0, #, one point and commas before it. Another character returns false with _out
// partly filled, so it must not be used then.
bool ParseCustomFormat(std::string_view _format, CustomNumberFormat& _out)
{
    bool afterPoint = false;
    for (char c : _format)
    {
        if (c == '.' && !afterPoint)
            afterPoint = true;
        else if (c == ',' && !afterPoint)
            _out.grouped = true;
        else if (c == '0' || c == '#')
        {
            if (!afterPoint)
                _out.minWhole += c == '0' ? 1 : 0;
            else
            {
                ++_out.maxDecimals;
                // A 0 makes the decimals before it required too, even those written as #: "0.#0"
                // asks for two.
                if (c == '0')
                    _out.minDecimals = _out.maxDecimals;
            }
        }
        else
            return false;
    }
    return true;
}

std::string CustomText(DecimalDigits _number, const CustomNumberFormat& _format, const CultureInfo& _culture)
{
    RoundAt(_number, _number.scale + _format.maxDecimals);
    std::string whole = WholePart(_number);
    // Padding comes before grouping, so 5 with "0,000" gets its separator among the added zeros.
    // Without a 0 before the point the whole part may stay empty: 0.5 with "#.#" starts at the
    // separator.
    if (static_cast<int>(whole.size()) < _format.minWhole)
        whole.insert(0, static_cast<std::size_t>(_format.minWhole) - whole.size(), '0');
    std::string decimals;
    for (int i = 0; i < _format.maxDecimals; ++i)
        decimals += DigitAt(_number, _number.scale + i);
    // Only optional decimals are dropped: with "0.0#", 1.50 becomes 1.5 while 2.00 stops at 2.0.
    while (static_cast<int>(decimals.size()) > _format.minDecimals && decimals.back() == '0')
        decimals.pop_back();
    // A value that rounds to zero is written without its sign.
    std::string text = _number.negative && !_number.digits.empty() ? "-" : "";
    text += _format.grouped ? GroupDigits(whole, _culture.NumberGroupSeparator()) : whole;
    if (!decimals.empty())
        text += _culture.NumberDecimalSeparator() + decimals;
    return text;
}

// A standard number format: one letter and up to two digits of precision (-1 when none).
bool ParseStandardFormat(std::string_view _format, char& _letter, int& _precision)
{
    // More than two precision digits are refused, so "N100" is reported as unsupported by the
    // callers.
    if (_format.empty() || _format.size() > 3 || !IsLetter(_format[0]))
        return false;
    _letter = ToUpper(_format[0]);
    _precision = -1;
    if (_format.size() == 1)
        return true;
    if (!IsDigit(_format[1]))
        return false;
    // The end check refuses a stray character after a digit, as in "F2x".
    const auto result = std::from_chars(_format.data() + 1, _format.data() + _format.size(), _precision);
    return result.ec == std::errc() && result.ptr == _format.data() + _format.size();
}

// Lets callers report a letter-first format that did not parse instead of trying it as a custom
// pattern.
bool IsStandardShape(std::string_view _format)
{
    return !_format.empty() && IsLetter(_format[0]);
}

// The number still appears, in the plain form the caller passes as _fallback.
std::string UnsupportedFormat(std::string_view _format, std::string _fallback)
{
    Debug::LogError(std::string("TextFormat: unsupported number format '") + std::string(_format) + "'");
    return _fallback;
}

// Each kind of format gets its own digits: G, R and no format use the shortest that read back, N
// and F the exact binary value, and custom patterns the value first rounded to 7 or 15 digits. The
// difference shows: 0.35f is stored as 0.34999999..., so "F1" gives 0.3 but "0.0" gives 0.4.
std::string FormatFloating(double _value, bool _isFloat, std::string_view _format,
                           const CultureInfo& _culture)
{
    if (std::isnan(_value))
        return "NaN";
    if (std::isinf(_value))
        return _value > 0 ? "Infinity" : "-Infinity";
    const int generalPrecision = _isFloat ? 7 : 15;
    // Widening a float loses nothing, so the cast back gives the same float and its short digits.
    // As a lambda, the work is done only on the paths that need it.
    const auto general = [&]
    {
        return GeneralText(_isFloat ? ShortestDigits(static_cast<float>(_value)) : ShortestDigits(_value),
                           generalPrecision, _culture);
    };
    if (_format.empty())
        return general();
    char letter = 0;
    int precision = -1;
    if (ParseStandardFormat(_format, letter, precision))
    {
        switch (letter)
        {
        case 'G':
        case 'R':
            return general();
        case 'N':
            return FixedText(ExactDigits(_value), precision < 0 ? 2 : precision, true, _culture);
        case 'F':
            return FixedText(ExactDigits(_value), precision < 0 ? 2 : precision, false, _culture);
        default:
            return UnsupportedFormat(_format, general());
        }
    }
    CustomNumberFormat custom;
    if (IsStandardShape(_format) || !ParseCustomFormat(_format, custom))
        return UnsupportedFormat(_format, general());
    return CustomText(SignificantDigits(_value, generalPrecision), custom, _culture);
}

// _magnitude is the absolute value, so one function serves signed and unsigned input, the lowest
// int64 included. N and F show two decimals unless a precision is given; "N0" gives none.
std::string FormatInteger(bool _negative, std::uint64_t _magnitude, std::string_view _format,
                          const CultureInfo& _culture)
{
    const DecimalDigits number = IntegerDigits(_negative, _magnitude);
    const std::string plain = (_negative ? "-" : "") + std::to_string(_magnitude);
    if (_format.empty())
        return plain;
    char letter = 0;
    int precision = -1;
    if (ParseStandardFormat(_format, letter, precision))
    {
        switch (letter)
        {
        case 'G':
            return plain;
        case 'D':
        {
            // Pads the digits before the sign goes in front: -7 with "D3" is -007. A precision of
            // -1 adds nothing.
            std::string digits = std::to_string(_magnitude);
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            return (_negative ? "-" : "") + digits;
        }
        case 'N':
            return FixedText(number, precision < 0 ? 2 : precision, true, _culture);
        case 'F':
            return FixedText(number, precision < 0 ? 2 : precision, false, _culture);
        default:
            return UnsupportedFormat(_format, plain);
        }
    }
    CustomNumberFormat custom;
    if (IsStandardShape(_format) || !ParseCustomFormat(_format, custom))
        return UnsupportedFormat(_format, plain);
    return CustomText(number, custom, _culture);
}

// Blank text gives an empty view. The result points into the caller's text and lives no longer
// than it.
std::string_view Trim(std::string_view _text)
{
    constexpr std::string_view space = " \t\n\v\f\r";
    const std::size_t first = _text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return _text.substr(first, _text.find_last_not_of(space) - first + 1);
}

// The zeros go in front of the number's whole text, so a minus would end up behind them: pass zero
// or more. Numbers longer than _width are not cut.
void AppendPadded(std::string& _text, std::int64_t _value, int _width)
{
    const std::string digits = std::to_string(_value);
    if (static_cast<int>(digits.size()) < _width)
        _text.append(static_cast<std::size_t>(_width) - digits.size(), '0');
    _text += digits;
}

// Indexed by month - 1. The names are English whatever the culture.
constexpr std::array<const char*, 12> MonthNames = {"January",   "February", "March",    "April",
                                                    "May",       "June",     "July",     "August",
                                                    "September", "October",  "November", "December"};
// Indexed by the value of GetDayOfWeek, so the order here must match it.
constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

// Reads _min.._max digits as a number.
bool ReadNumber(std::string_view& _text, std::size_t _min, std::size_t _max, int& _value)
{
    std::size_t count = 0;
    while (count < _text.size() && count < _max && IsDigit(_text[count]))
        ++count;
    // A digit right after the longest allowed run also fails, so "123" is not read as 12. On
    // failure _text and _value stay as they were.
    if (count < _min || (count < _text.size() && IsDigit(_text[count])))
        return false;
    std::from_chars(_text.data(), _text.data() + count, _value);
    _text.remove_prefix(count);
    return true;
}

// Leaves the text alone when _c is not in front, which is what lets the parsers test for optional
// parts.
bool Accept(std::string_view& _text, char _c)
{
    if (_text.empty() || _text.front() != _c)
        return false;
    _text.remove_prefix(1);
    return true;
}

// Both date parsers ask this before they build a DateTime. Hour 24 and second 60 are refused.
bool ValidDate(int _year, int _month, int _day, int _hour, int _minute, int _second)
{
    return _day >= 1 && _day <= DateTime::DaysInMonth(_year, _month) && _hour >= 0 && _hour <= 23 &&
           _minute >= 0 && _minute <= 59 && _second >= 0 && _second <= 59;
}

// Reads yyyy-MM-dd, then optionally T or a space with HH:mm[:ss[.fffffff]], then an optional Z.
// Each step eats its part of the text, so the order of the calls is the grammar. _out is written
// only on success.
bool ParseIsoDate(std::string_view _text, DateTime& _out)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    if (!ReadNumber(_text, 4, 4, year) || !Accept(_text, '-') || !ReadNumber(_text, 2, 2, month) ||
        !Accept(_text, '-') || !ReadNumber(_text, 2, 2, day))
        return false;
    if (Accept(_text, 'T') || Accept(_text, ' '))
    {
        if (!ReadNumber(_text, 2, 2, hour) || !Accept(_text, ':') || !ReadNumber(_text, 2, 2, minute))
            return false;
        if (Accept(_text, ':'))
        {
            if (!ReadNumber(_text, 2, 2, second))
                return false;
            if (Accept(_text, '.'))
            {
                int digits = 0;
                // Takes up to seven digits; an eighth stays in _text and fails the check for
                // leftovers below.
                while (!_text.empty() && IsDigit(_text.front()) && digits < 7)
                {
                    fraction = fraction * 10 + (_text.front() - '0');
                    _text.remove_prefix(1);
                    ++digits;
                }
                if (digits == 0)
                    return false;
                // Brings the fraction to seven places, which makes it a tick count: ".5" is read
                // as 5 and multiplied by ten six times, giving 5000000.
                for (; digits < 7; ++digits)
                    fraction *= 10;
            }
        }
    }
    const bool utc = Accept(_text, 'Z');
    // Leftover text, such as an offset like "+02:00", fails the parse.
    if (!_text.empty() || !ValidDate(year, month, day, hour, minute, second))
        return false;
    const DateTime whole(year, month, day, hour, minute, second,
                         utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
    _out = whole.AddTicks(fraction);
    return true;
}

// Reads two numbers and a four-digit year between slashes, with an optional 24-hour time after one
// or more spaces. The culture decides only which number is the day: 03/04/2024 is 3 April when the
// day comes first, otherwise 4 March.
bool ParseCultureDate(std::string_view _text, const CultureInfo& _culture, DateTime& _out)
{
    int first = 0, second = 0, year = 0, hour = 0, minute = 0, seconds = 0;
    if (!ReadNumber(_text, 1, 2, first) || !Accept(_text, '/') || !ReadNumber(_text, 1, 2, second) ||
        !Accept(_text, '/') || !ReadNumber(_text, 4, 4, year))
        return false;
    if (!_text.empty())
    {
        if (!Accept(_text, ' '))
            return false;
        while (Accept(_text, ' '))
        {
        }
        if (!ReadNumber(_text, 1, 2, hour) || !Accept(_text, ':') || !ReadNumber(_text, 1, 2, minute))
            return false;
        // Seconds may be left out, but not after a second colon.
        if (Accept(_text, ':') && !ReadNumber(_text, 1, 2, seconds))
            return false;
    }
    const int day = _culture.DayBeforeMonth() ? first : second;
    const int month = _culture.DayBeforeMonth() ? second : first;
    if (!_text.empty() || !ValidDate(year, month, day, hour, minute, seconds))
        return false;
    _out = DateTime(year, month, day, hour, minute, seconds);
    return true;
}

// Sign and magnitude of an integer text, with the sign's room: up to 2^63 for negatives.
bool ParseSignedMagnitude(std::string_view _text, bool& _negative, std::uint64_t& _magnitude)
{
    _text = Trim(_text);
    _negative = false;
    if (!_text.empty() && (_text.front() == '+' || _text.front() == '-'))
    {
        _negative = _text.front() == '-';
        _text.remove_prefix(1);
    }
    // A digit must follow the sign at once, so "-", "+-5" and "- 5" fail.
    if (_text.empty() || !IsDigit(_text.front()))
        return false;
    const auto result = std::from_chars(_text.data(), _text.data() + _text.size(), _magnitude);
    // Numbers past 2^64 - 1 set ec; trailing characters, such as a decimal point, leave ptr short
    // of the end.
    return result.ec == std::errc() && result.ptr == _text.data() + _text.size();
}

template <class I> bool ParseInteger(std::string_view _text, I& _out)
{
    _out = 0;
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseSignedMagnitude(_text, negative, magnitude))
        return false;
    // Negative numbers reach one further: for 16 bits, 32768 passes with a minus and fails
    // without.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<I>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return false;
    // A magnitude of 2^63 has no positive int64 to negate, so the lowest value is set directly.
    // The limit above lets that through only for a 64-bit I.
    if (!negative)
        _out = static_cast<I>(magnitude);
    else if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        _out = std::numeric_limits<I>::min();
    else
        _out = static_cast<I>(-static_cast<std::int64_t>(magnitude));
    return true;
}

// Takes '.' as the decimal point and no group separators, and the number must fill the trimmed
// text. "NaN" and "Infinity", as FormatFloating writes them, are read as well.
template <class F> bool ParseFloating(std::string_view _text, F& _out)
{
    _out = 0;
    _text = Trim(_text);
    bool negative = false;
    if (!_text.empty() && _text.front() == '+')
        _text.remove_prefix(1);
    else if (!_text.empty() && _text.front() == '-')
    {
        negative = true;
        _text.remove_prefix(1);
    }
    // from_chars would accept a minus itself, so a second sign, as in "--1", has to be refused
    // here.
    if (_text.empty() || _text.front() == '+' || _text.front() == '-')
        return false;
    F value = 0;
    const char* end = _text.data() + _text.size();
    const auto result = std::from_chars(_text.data(), end, value);
    // Works for out-of-range numbers too, since from_chars still points past the number it
    // recognised.
    if (result.ptr != end)
        return false;
    if (result.ec == std::errc::result_out_of_range)
    {
        // Too large reads as infinity, too small as zero, as .NET reads them.
        long double wide = 0;
        // The first call reports too large and too small alike, so a wider type tells them apart:
        // 1e39 does not fit a float but reads here as more than 1. If even this type is too
        // narrow, a negative exponent in the text means too small.
        const auto wideResult = std::from_chars(_text.data(), end, wide);
        const bool huge = wideResult.ec == std::errc() ? wide > 1.0L
                                                       : _text.find("e-") == std::string_view::npos &&
                                                             _text.find("E-") == std::string_view::npos;
        value = huge ? std::numeric_limits<F>::infinity() : F(0);
    }
    else if (result.ec != std::errc())
        return false;
    _out = negative ? -value : value;
    return true;
}

// bool and string arguments ignore the format. A time span has one layout, so a format other than
// "c" is logged and the value written anyway.
std::string FormatArgValue(const TextFormat::Arg& _value, std::string_view _format,
                           const CultureInfo& _culture)
{
    struct Visitor
    {
        std::string_view format;
        const CultureInfo& culture;
        std::string operator()(std::int64_t _v) const
        {
            // Negating the lowest int64 would overflow, so one is added before and again after:
            // for -5, -(-5 + 1) is 4, plus 1 is 5.
            const std::uint64_t magnitude =
                _v < 0 ? static_cast<std::uint64_t>(-(_v + 1)) + 1 : static_cast<std::uint64_t>(_v);
            return FormatInteger(_v < 0, magnitude, format, culture);
        }
        std::string operator()(std::uint64_t _v) const { return FormatInteger(false, _v, format, culture); }
        std::string operator()(float _v) const { return FormatFloating(_v, true, format, culture); }
        std::string operator()(double _v) const { return FormatFloating(_v, false, format, culture); }
        std::string operator()(bool _v) const { return TextFormat::BoolToString(_v); }
        std::string operator()(std::string_view _v) const { return std::string(_v); }
        std::string operator()(DateTime _v) const
        {
            return format.empty() ? TextFormat::FormatDateGeneral(_v, culture)
                                  : TextFormat::FormatDate(_v, format, culture);
        }
        std::string operator()(TimeSpan _v) const
        {
            if (!format.empty() && format != "c")
                Debug::LogError(std::string("TextFormat: unsupported time span format '") +
                                std::string(format) + "'");
            return TextFormat::FormatTimeSpan(_v);
        }
    };
    return std::visit(Visitor{_format, _culture}, _value);
}

// Reads "index[,alignment][:format]"; false when it is not a well-formed item.
bool ParseItem(std::string_view _item, std::size_t& _index, int& _alignment, std::string_view& _format)
{
    // The colon is found first, so commas in a format, as in "0:#,##0", are not taken for an
    // alignment. "0,-8:N2" gives index 0, alignment -8 and format "N2".
    const std::size_t colon = _item.find(':');
    _format = colon == std::string_view::npos ? std::string_view() : _item.substr(colon + 1);
    std::string_view head = _item.substr(0, colon);
    const std::size_t comma = head.find(',');
    _alignment = 0;
    if (comma != std::string_view::npos)
    {
        const std::string_view alignment = Trim(head.substr(comma + 1));
        const auto result =
            std::from_chars(alignment.data(), alignment.data() + alignment.size(), _alignment);
        // The limit of 1000 either way keeps a mistyped width from building a huge string.
        if (alignment.empty() || result.ec != std::errc() ||
            result.ptr != alignment.data() + alignment.size() || _alignment > 1000 || _alignment < -1000)
            return false;
        head = head.substr(0, comma);
    }
    // Spaces are allowed after the index but not before it.
    const std::size_t spaces = head.find_last_not_of(' ');
    head = head.substr(0, spaces == std::string_view::npos ? 0 : spaces + 1);
    if (head.empty() || !IsDigit(head.front()))
        return false;
    const auto result = std::from_chars(head.data(), head.data() + head.size(), _index);
    return result.ec == std::errc() && result.ptr == head.data() + head.size();
}
} // namespace

// Copies _format and puts the arguments in place of the items. Mistakes are logged and text still
// comes back: a lone } is kept, a bad item is copied as written, and an unclosed { copies the
// rest.
std::string TextFormat::FormatArgs(std::string_view _format, std::span<const Arg> _args,
                                   const CultureInfo& _culture)
{
    std::string text;
    text.reserve(_format.size() + 16 * _args.size());
    std::size_t i = 0;
    while (i < _format.size())
    {
        const char c = _format[i];
        if (c == '}')
        {
            if (i + 1 >= _format.size() || _format[i + 1] != '}')
                Debug::LogError("TextFormat: unmatched '}' in \"" + std::string(_format) + "\"");
            text += '}';
            i += i + 1 < _format.size() && _format[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{')
        {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 < _format.size() && _format[i + 1] == '{')
        {
            text += '{';
            i += 2;
            continue;
        }
        // The item ends at the first closing brace, so an item's format cannot contain one.
        const std::size_t close = _format.find('}', i + 1);
        if (close == std::string_view::npos)
        {
            Debug::LogError("TextFormat: unclosed '{' in \"" + std::string(_format) + "\"");
            text += _format.substr(i);
            break;
        }
        const std::string_view item = _format.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        int alignment = 0;
        std::string_view itemFormat;
        if (!ParseItem(item, index, alignment, itemFormat) || index >= _args.size())
        {
            Debug::LogError("TextFormat: bad item {" + std::string(item) + "} in \"" + std::string(_format) +
                            "\" with " + std::to_string(_args.size()) + " argument(s)");
            text += _format.substr(i, close - i + 1);
        }
        else
        {
            const std::string value = FormatArgValue(_args[index], itemFormat, _culture);
            // The sign of the alignment picks the side: 5 puts blanks in front, -5 behind. A value
            // longer than the width is not cut.
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            const std::size_t padding = value.size() < width ? width - value.size() : 0;
            if (alignment > 0)
                text.append(padding, ' ');
            text += value;
            if (alignment < 0)
                text.append(padding, ' ');
        }
        i = close + 1;
    }
    return text;
}

std::string TextFormat::FormatValue(const Arg& _value, std::string_view _format, const CultureInfo& _culture)
{
    return FormatArgValue(_value, _format, _culture);
}

double TextFormat::RoundHalfEven(double _value)
{
    const double nearest = std::round(_value);
    // std::round sends halves away from zero, so an exact half is redone on half the value: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(nearest - _value) == 0.5)
        return 2.0 * std::round(_value / 2.0);
    return nearest;
}

std::string TextFormat::FormatDate(DateTime _value, std::string_view _pattern, const CultureInfo& _culture)
{
    // FormatDateGeneral comes back here with the culture's pattern, so that pattern must not be
    // "G" itself or the two would call each other without end.
    if (_pattern == "G")
        return FormatDateGeneral(_value, _culture);
    std::string text;
    const int year = _value.Year();
    const int month = _value.Month();
    const int day = _value.Day();
    std::size_t i = 0;
    while (i < _pattern.size())
    {
        const char c = _pattern[i];
        if (c == '\'' || c == '"')
        {
            // Quoted text is copied without its quotes; with no closing quote the rest of the
            // pattern is literal.
            const std::size_t close = _pattern.find(c, i + 1);
            text += _pattern.substr(i + 1,
                                    close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            i = close == std::string_view::npos ? _pattern.size() : close + 1;
            continue;
        }
        if (c == '\\' && i + 1 < _pattern.size())
        {
            text += _pattern[i + 1];
            i += 2;
            continue;
        }
        // The length of a run picks the form: for March, M gives 3, MM 03, MMM Mar and MMMM March.
        std::size_t run = 1;
        while (i + run < _pattern.size() && _pattern[i + run] == c)
            ++run;
        const int width = static_cast<int>(run);
        switch (c)
        {
        case 'y':
            // The year 2005 is 5 with y, 05 with yy and 2005 with yyyy.
            AppendPadded(text, run <= 2 ? year % 100 : year, run == 1 ? 1 : width);
            break;
        case 'M':
            if (run <= 2)
                AppendPadded(text, month, width);
            else
                text += std::string_view(MonthNames[static_cast<std::size_t>(month - 1)])
                            .substr(0, run == 3 ? 3 : 99);
            break;
        case 'd':
            if (run <= 2)
                AppendPadded(text, day, width);
            else
                text += std::string_view(DayNames[static_cast<std::size_t>(_value.GetDayOfWeek())])
                            .substr(0, run == 3 ? 3 : 99);
            break;
        case 'H':
            AppendPadded(text, _value.Hour(), std::min(width, 2));
            break;
        case 'm':
            AppendPadded(text, _value.Minute(), std::min(width, 2));
            break;
        case 's':
            AppendPadded(text, _value.Second(), std::min(width, 2));
            break;
        case 'f':
        {
            std::string fraction;
            // Written with seven digits and then cut, not rounded: 0.1299 seconds with "ff" gives
            // 12.
            AppendPadded(fraction, _value.Ticks() % TimeSpan::TicksPerSecond, 7);
            text += fraction.substr(0, std::min<std::size_t>(run, 7));
            break;
        }
        default:
            // Separators such as / and : land here and are copied as they stand, whatever the
            // culture.
            text.append(run, c);
            break;
        }
        i += run;
    }
    return text;
}

std::string TextFormat::FormatDateGeneral(DateTime _value, const CultureInfo& _culture)
{
    return FormatDate(_value, _culture.GeneralDatePattern(), _culture);
}

// Writes [-][d.]hh:mm:ss[.fffffff]: 26 hours are 1.02:00:00, and a second and a half is
// 00:00:01.5000000.
std::string TextFormat::FormatTimeSpan(TimeSpan _value)
{
    const std::int64_t ticks = _value.Ticks();
    // Adds one before and after negating, as FormatArgValue does, so the lowest tick count does
    // not overflow.
    const std::uint64_t magnitude =
        ticks < 0 ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    const auto timeOfDay = static_cast<std::int64_t>(magnitude % perDay);
    std::string text = ticks < 0 ? "-" : "";
    if (days > 0)
        text += std::to_string(days) + ".";
    AppendPadded(text, timeOfDay / TimeSpan::TicksPerHour, 2);
    text += ':';
    AppendPadded(text, timeOfDay / TimeSpan::TicksPerMinute % 60, 2);
    text += ':';
    AppendPadded(text, timeOfDay / TimeSpan::TicksPerSecond % 60, 2);
    if (timeOfDay % TimeSpan::TicksPerSecond != 0)
    {
        text += '.';
        AppendPadded(text, timeOfDay % TimeSpan::TicksPerSecond, 7);
    }
    return text;
}

bool TextFormat::TryParseDate(std::string_view _text, const CultureInfo& _culture, DateTime& _out)
{
    // Stays in _out on failure, since neither parser writes before it succeeds. No text fits both:
    // one needs a slash after at most two digits, the other a dash after four.
    _out = DateTime::MinValue();
    const std::string_view text = Trim(_text);
    return ParseCultureDate(text, _culture, _out) || ParseIsoDate(text, _out);
}

// "R" gives the shortest digits that read back, and the invariant culture keeps the text the same
// whichever culture is in use.
std::string TextFormat::FloatToString(float _value)
{
    return FormatFloating(_value, true, "R", CultureInfo::InvariantCulture());
}

std::string TextFormat::DoubleToString(double _value)
{
    return FormatFloating(_value, false, "R", CultureInfo::InvariantCulture());
}

std::string TextFormat::IntToString(std::int64_t _value)
{
    return std::to_string(_value);
}

bool TextFormat::TryParseFloat(std::string_view _text, float& _out)
{
    return ParseFloating(_text, _out);
}
bool TextFormat::TryParseDouble(std::string_view _text, double& _out)
{
    return ParseFloating(_text, _out);
}
bool TextFormat::TryParseInt(std::string_view _text, int& _out)
{
    return ParseInteger(_text, _out);
}
bool TextFormat::TryParseInt64(std::string_view _text, std::int64_t& _out)
{
    return ParseInteger(_text, _out);
}
// The output type sets the range: 32768 fails here but passes TryParseInt.
bool TextFormat::TryParseInt16(std::string_view _text, std::int16_t& _out)
{
    return ParseInteger(_text, _out);
}

bool TextFormat::TryParseBool(std::string_view _text, bool& _out)
{
    _out = false;
    // Case and outer white space do not matter, but "1" and "0" are refused.
    const std::string text = ToLowerInvariant(Trim(_text));
    if (text != "true" && text != "false")
        return false;
    _out = text == "true";
    return true;
}

// Works byte by byte on a to z, so UTF-8 letters beyond ASCII pass through unchanged and the
// length stays the same.
std::string TextFormat::ToUpperInvariant(std::string_view _text)
{
    std::string text(_text);
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Has the same ASCII limits as ToUpperInvariant; TryParseBool relies on it to ignore case.
std::string TextFormat::ToLowerInvariant(std::string_view _text)
{
    std::string text(_text);
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

} // namespace engine
