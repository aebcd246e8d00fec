/*
 * Lists the device profiles and pairs each with its text name in a compile-time table.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The device's quality profile, saved by member name under "DeviceQuality".
enum class GraphicalQuality
{
    Unknown = 0,
    Low = 1,
    Medium = 2,
    Flapship = 3
};

template <> struct engine::EnumNames<GraphicalQuality>
{
    // Profiles are saved by name, so changing a string here affects records already written.
    static constexpr std::array<std::pair<GraphicalQuality, std::string_view>, 4> entries{{
        {GraphicalQuality::Unknown, "Unknown"},
        {GraphicalQuality::Low, "Low"},
        {GraphicalQuality::Medium, "Medium"},
        {GraphicalQuality::Flapship, "Flapship"},
    }};
};
