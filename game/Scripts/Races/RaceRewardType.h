/*
 * Lists the kinds of reward and pairs each with a text name for the reflection code, so a value
 * can be matched to its name.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// What a race or a mission goal pays.
enum class RaceRewardType
{
    None = 0,
    Car = 1,
    Alloy = 2,
    Livery = 3,
    BaseCurrency = 4,
    PremiumCurrency = 5,
    XP = 6
};

// A new enumerator needs an entry here and a larger array size, or it has no name to be found by.
template <> struct engine::EnumNames<RaceRewardType>
{
    static constexpr std::array<std::pair<RaceRewardType, std::string_view>, 7> entries{{
        {RaceRewardType::None, "None"},
        {RaceRewardType::Car, "Car"},
        {RaceRewardType::Alloy, "Alloy"},
        {RaceRewardType::Livery, "Livery"},
        {RaceRewardType::BaseCurrency, "BaseCurrency"},
        {RaceRewardType::PremiumCurrency, "PremiumCurrency"},
        {RaceRewardType::XP, "XP"},
    }};
};
