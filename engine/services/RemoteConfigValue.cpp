/*
 * Turns configuration text into a bool, double or integer at each call, keeping the text
 * unchanged. The conversions ignore surrounding white space, and the numeric ones also accept one
 * leading plus.
 */
#include "engine/services/RemoteConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine
{
namespace
{
// The casts matter: std::isspace is undefined for a negative char.
std::string_view Trimmed(std::string_view _text)
{
    while (!_text.empty() && std::isspace(static_cast<unsigned char>(_text.front())))
        _text.remove_prefix(1);
    while (!_text.empty() && std::isspace(static_cast<unsigned char>(_text.back())))
        _text.remove_suffix(1);
    return _text;
}

// from_chars takes no leading '+'; a value written "+3" is still a number.
std::string_view WithoutPlus(std::string_view _text)
{
    // "+-3" keeps its plus, so it fails to parse instead of becoming -3.
    if (_text.size() > 1 && _text.front() == '+' && _text[1] != '-')
        _text.remove_prefix(1);
    return _text;
}
} // namespace

RemoteConfigValue::RemoteConfigValue(std::string _text, RemoteConfigSource _source)
    : text(std::move(_text)), source(_source)
{
}

bool RemoteConfigValue::BooleanValue() const
{
    std::string lower(Trimmed(text));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "1" || lower == "true" || lower == "t" || lower == "yes" || lower == "y" || lower == "on";
}

double RemoteConfigValue::DoubleValue() const
{
    std::string_view digits = WithoutPlus(Trimmed(text));
    double value = 0.0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text such as "3px"; the finite check refuses "inf" and "nan",
    // which from_chars accepts.
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return 0.0;
    return value;
}

// " +3 " gives 3, while "3.5" stops at the point and gives 0, as does a number beyond 64 bits.
std::int64_t RemoteConfigValue::LongValue() const
{
    std::string_view digits = WithoutPlus(Trimmed(text));
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

} // namespace engine
