#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Helpers/CurrencyType.h"

namespace engine
{
class Button;
class Image;
class Text;
} // namespace engine

// A price button of a layout: shows the currency and price, and on a click tests the balance, charges
// it and tells the owning screen how the purchase went.
class PurchaseButton : public engine::Behaviour
{
public:
    CurrencyType currencyType = CurrencyType::BaseCurrency;
    int priceOfItem = 0;
    // Found on the button's own object when not set.
    engine::Button* buttonComponent = nullptr;
    engine::Image* currencyImage = nullptr;
    engine::Text* priceText = nullptr;
    // Told true after a purchase, false after a refused one.
    std::function<void(bool)> onPurchaseComplete;

    void InitButton(CurrencyType _currencyType, int _priceOfItem);
    // Shows "Purchase" in place of a price.
    void InitWithNoPrice(CurrencyType _currencyType);
    void PurchaseItem(CurrencyType _currencyType, int _price);

    void Reflect(engine::Fields& _fields) override;

protected:
    void OnEnable() override;

private:
    void WritePrice();

    bool showsNoPrice = false;
};
