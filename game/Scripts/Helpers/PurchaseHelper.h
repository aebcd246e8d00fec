#pragma once
#include <functional>

#include "game/Scripts/Helpers/CurrencyType.h"

// The price button's balance test and charge. BuyItem does not test: callers test first.
class PurchaseHelper
{
public:
    PurchaseHelper() = delete;

    // Gems for PremiumCurrency, coins for any other currency.
    static bool CanAfford(CurrencyType _currencyType, int _price);
    // Charges gems or coins (fuel is never charged here), then tells _onPurchase true when given.
    static void BuyItem(CurrencyType _currencyType, int _costOfItem,
                        const std::function<void(bool)>& _onPurchase);
};
