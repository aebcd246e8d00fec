/*
 * Numbers the three currencies a price can be paid in and pairs each with its member name, so
 * reflection can turn values into text and back.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// What a price is paid in.
enum class CurrencyType
{
    BaseCurrency = 0,    // coins
    PremiumCurrency = 1, // gems
    Fuel = 2
};

template <> struct engine::EnumNames<CurrencyType>
{
    static constexpr std::array<std::pair<CurrencyType, std::string_view>, 3> entries{{
        {CurrencyType::BaseCurrency, "BaseCurrency"},
        {CurrencyType::PremiumCurrency, "PremiumCurrency"},
        {CurrencyType::Fuel, "Fuel"},
    }};
};
