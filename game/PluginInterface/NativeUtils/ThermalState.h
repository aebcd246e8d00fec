/*
 * Defines the thermal levels and their names for the engine's enum reflection. The numbers matter
 * because QMNativeUtilsAndroid casts the engine's own state to them.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// How hot the device reports itself, coolest first.
enum class ThermalState
{
    Normal = 0,
    Elevated = 1,
    Serious = 2,
    Critical = 3
};

template <> struct engine::EnumNames<ThermalState>
{
    // A new level needs an entry here and a larger array size.
    static constexpr std::array<std::pair<ThermalState, std::string_view>, 4> entries{{
        {ThermalState::Normal, "Normal"},
        {ThermalState::Elevated, "Elevated"},
        {ThermalState::Serious, "Serious"},
        {ThermalState::Critical, "Critical"},
    }};
};
