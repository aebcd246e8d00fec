/*
 * Converts colours between float channels and HTML text, and blends them. Parsing takes either a
 * name in any letter case or '#' with hex digits, and gives nothing when the text fits neither.
 * Writing clamps each channel to 0..1 first, so out-of-range colours still give two digits per
 * channel.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine
{
namespace
{
int HexDigit(char _c)
{
    if (_c >= '0' && _c <= '9')
        return _c - '0';
    if (_c >= 'a' && _c <= 'f')
        return _c - 'a' + 10;
    if (_c >= 'A' && _c <= 'F')
        return _c - 'A' + 10;
    return -1;
}

int Byte(float _v)
{
    // Rounds to the nearest byte, so 0.5 gives 128 and a channel parsed from two hex digits is
    // written back as the same two.
    return static_cast<int>(std::lround(std::clamp(_v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

std::optional<Color> Color::TryParseHtml(std::string_view _text)
{
    if (_text.empty())
        return std::nullopt;
    if (_text[0] != '#')
    {
        std::string lower;
        for (char c : _text)
            lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        static const std::pair<const char*, Color> names[] = {
            {"red", red()},     {"green", green()},     {"blue", blue()},         {"white", white()},
            {"black", black()}, {"yellow", yellow()},   {"grey", grey()},         {"gray", grey()},
            {"clear", clear()}, {"cyan", {0, 1, 1, 1}}, {"magenta", {1, 0, 1, 1}}};
        for (auto& [n, c] : names)
            if (lower == n)
                return c;
        return std::nullopt;
    }
    std::string_view h = _text.substr(1);
    // The digits are checked here because pair and single use HexDigit's result without testing
    // for -1. A lone '#' passes this loop and is turned away by the length switch.
    for (char c : h)
        if (HexDigit(c) < 0)
            return std::nullopt;
    auto pair = [&](std::size_t i) { return (HexDigit(h[i]) * 16 + HexDigit(h[i + 1])) / 255.0f; };
    // Times 17 repeats the digit, so 8 becomes 0x88 = 136 and F becomes 255, as in the long form.
    auto single = [&](std::size_t i) { return (HexDigit(h[i]) * 17) / 255.0f; };
    switch (h.size())
    {
    case 3:
        return Color{single(0), single(1), single(2), 1.0f};
    case 4:
        return Color{single(0), single(1), single(2), single(3)};
    case 6:
        return Color{pair(0), pair(2), pair(4), 1.0f};
    case 8:
        return Color{pair(0), pair(2), pair(4), pair(6)};
    default:
        return std::nullopt;
    }
}

std::string Color::ToHtmlRGB() const
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", Byte(r), Byte(g), Byte(b));
    return buf;
}

std::string Color::ToHtmlRGBA() const
{
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Byte(r), Byte(g), Byte(b), Byte(a));
    return buf;
}

Color Color::Lerp(Color _a, Color _b, float _t)
{
    // Values outside 0..1 give an end colour rather than one beyond it.
    _t = std::clamp(_t, 0.0f, 1.0f);
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}

} // namespace engine
