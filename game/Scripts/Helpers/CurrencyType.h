#pragma once

// What a price is paid in.
enum class CurrencyType
{
    BaseCurrency = 0, // coins
    PremiumCurrency = 1, // gems
    Fuel = 2
};
