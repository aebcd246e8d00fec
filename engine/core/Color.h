#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    // "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a few colour names; nothing on anything else.
    static std::optional<Color> TryParseHtml(std::string_view _text);
    // "RRGGBB" / "RRGGBBAA" in upper case, without '#'.
    std::string ToHtmlRGB() const;
    std::string ToHtmlRGBA() const;
    static Color Lerp(Color _a, Color _b, float _t);

    bool operator==(const Color&) const = default;
};

} // namespace engine
