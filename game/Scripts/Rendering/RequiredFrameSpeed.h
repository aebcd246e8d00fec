/*
 * Defines four numbered frame-speed levels and pairs each value with its text name through
 * EnumNames. A new level needs its own entry there and a larger array size.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The frame-speed levels a screen asks for while it shows.
enum class RequiredFrameSpeed
{
    Maximum = 0,
    Mid = 1,
    Low = 2,
    Single = 3
};

template <> struct engine::EnumNames<RequiredFrameSpeed>
{
    static constexpr std::array<std::pair<RequiredFrameSpeed, std::string_view>, 4> entries{{
        {RequiredFrameSpeed::Maximum, "Maximum"},
        {RequiredFrameSpeed::Mid, "Mid"},
        {RequiredFrameSpeed::Low, "Low"},
        {RequiredFrameSpeed::Single, "Single"},
    }};
};
