#pragma once
#include <string_view>

#include "engine/core/Color.h"

// Colours from the designer's and the record's hex texts.
class ColorX
{
public:
    ColorX() = delete;

    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; anything else is magenta, so a bad text shows.
    static engine::Color GetColourFromHexValue(std::string_view _hexValue);
};
