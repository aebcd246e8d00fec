/*
 * Numbers the nine anchors as a three by three grid, so that alignment fractions come from plain
 * arithmetic on the value, and lists their names for EnumNames.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace engine
{

// Where content sits inside a rectangle: text alignment and layout-group child alignment.
enum class TextAnchor
{
    // The order matters: each value is row * 3 + column, and both fraction functions depend on it.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left / top, 0.5 centre, 1 right / bottom.
constexpr float HorizontalFraction(TextAnchor _a)
{
    // The remainder is the column: MiddleRight is 5, 5 % 3 = 2, giving 1.
    return static_cast<float>(static_cast<int>(_a) % 3) * 0.5f;
}
constexpr float VerticalFraction(TextAnchor _a)
{
    // Integer division gives the row: for MiddleRight 5 / 3 = 1, giving 0.5.
    return static_cast<float>(static_cast<int>(_a) / 3) * 0.5f;
}

template <> struct EnumNames<TextAnchor>
{
    static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> entries{
        {{TextAnchor::UpperLeft, "UpperLeft"},
         {TextAnchor::UpperCenter, "UpperCenter"},
         {TextAnchor::UpperRight, "UpperRight"},
         {TextAnchor::MiddleLeft, "MiddleLeft"},
         {TextAnchor::MiddleCenter, "MiddleCenter"},
         {TextAnchor::MiddleRight, "MiddleRight"},
         {TextAnchor::LowerLeft, "LowerLeft"},
         {TextAnchor::LowerCenter, "LowerCenter"},
         {TextAnchor::LowerRight, "LowerRight"}}};
};

} // namespace engine
