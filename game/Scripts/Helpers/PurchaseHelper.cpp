/*
 * Tests a price against the saved gems or coins and charges it, as two separate calls.
 */
#include "game/Scripts/Helpers/PurchaseHelper.h"

#include "game/Scripts/Data/SaveData.h"

bool PurchaseHelper::CanAfford(CurrencyType _currencyType, int _price)
{
    if (_currencyType == CurrencyType::PremiumCurrency)
        return SaveData::Gems() >= _price;
    return SaveData::Coins() >= _price;
}

void PurchaseHelper::BuyItem(CurrencyType _currencyType, int _costOfItem,
                             const std::function<void(bool)>& _onPurchase)
{
    if (_currencyType == CurrencyType::PremiumCurrency)
        SaveData::SetGems(SaveData::Gems() - _costOfItem);
    else if (_currencyType == CurrencyType::BaseCurrency)
        SaveData::SetCoins(SaveData::Coins() - _costOfItem);
    // Called after the balance is written, so the callback reads the reduced amount. Calling an
    // empty std::function would throw.
    if (_onPurchase)
        _onPurchase(true);
}
