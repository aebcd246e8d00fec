/*
 * Numbers the five tiers from 0, one below the digit in the name, and gives each its text.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The player record keeps a tier as an integer.
enum class CarTiers
{
    // Stored tiers are these numbers, so reordering the members would change what existing records
    // mean.
    Tier1 = 0,
    Tier2 = 1,
    Tier3 = 2,
    Tier4 = 3,
    Tier5 = 4
};

template <> struct engine::EnumNames<CarTiers>
{
    static constexpr std::array<std::pair<CarTiers, std::string_view>, 5> entries{{
        {CarTiers::Tier1, "Tier1"},
        {CarTiers::Tier2, "Tier2"},
        {CarTiers::Tier3, "Tier3"},
        {CarTiers::Tier4, "Tier4"},
        {CarTiers::Tier5, "Tier5"},
    }};
};
