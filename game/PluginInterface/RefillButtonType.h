/*
 * Defines the popup's refill kinds and their names for the engine's enum reflection.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// How the nitro-refill popup offers its refill.
enum class RefillButtonType
{
    Advert = 0,
    Cash = 1,
    Gold = 2
};

template <> struct engine::EnumNames<RefillButtonType>
{
    // A new kind needs an entry here and a larger array size.
    static constexpr std::array<std::pair<RefillButtonType, std::string_view>, 3> entries{{
        {RefillButtonType::Advert, "Advert"},
        {RefillButtonType::Cash, "Cash"},
        {RefillButtonType::Gold, "Gold"},
    }};
};
