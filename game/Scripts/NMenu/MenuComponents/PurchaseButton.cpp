/*
 * Sets up a price button and carries a click through to the purchase. InitButton stores the
 * currency and price, draws them and binds the click; PurchaseItem then tests the balance and
 * either hands over to PurchaseHelper or refuses with an error sound. The owner hears the outcome
 * through onPurchaseComplete, which is read at click time and so may be set before or after
 * InitButton.
 */
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Helpers/AffordCheckType.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/Helpers/PurchaseHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"

static engine::ComponentRegistration<PurchaseButton> registration("PurchaseButton");

void PurchaseButton::InitButton(CurrencyType _currencyType, int _priceOfItem)
{
    if (!buttonComponent)
        buttonComponent = gameObject()->GetComponent<engine::Button>();
    // Reset here so that a button once set up without a price shows a number again when reused.
    showsNoPrice = false;
    currencyType = _currencyType;
    priceOfItem = _priceOfItem;
    if (currencyImage && MenuSprites::Instance)
        currencyImage->sprite = MenuSprites::Instance->GetCurrencySpriteForType(_currencyType);
    WritePrice();
    if (!buttonComponent)
        return;
    // Clearing first keeps one purchase per click however often the button is set up, but it also
    // drops listeners that other code added.
    buttonComponent->onClick.Clear();
    buttonComponent->onClick.Add([this] { PurchaseItem(currencyType, priceOfItem); });
}

void PurchaseButton::InitWithNoPrice(CurrencyType _currencyType)
{
    // InitButton clears showsNoPrice, so the flag must be set after it and the text written a
    // second time.
    InitButton(_currencyType, 0);
    showsNoPrice = true;
    WritePrice();
}

void PurchaseButton::OnEnable()
{
    WritePrice();
}

void PurchaseButton::WritePrice()
{
    if (priceText)
        priceText->SetText(showsNoPrice ? std::string("Purchase")
                                        : engine::TextFormat::Format("{0:N0}", priceOfItem));
}

void PurchaseButton::PurchaseItem(CurrencyType _currencyType, int _price)
{
    // Every currency other than BaseCurrency is tested against the gem balance.
    const AffordCheckType check =
        _currencyType == CurrencyType::BaseCurrency ? AffordCheckType::Coins : AffordCheckType::Gems;
    if (MiscHelper::CanAfford(check, _price))
    {
        if (MenuAudioController::Instance)
            MenuAudioController::Instance->PlayMenuPurchase(_currencyType);
        // On this path the callback is passed on, not called here; only a refusal calls it
        // directly.
        PurchaseHelper::BuyItem(_currencyType, _price, onPurchaseComplete);
        return;
    }
    // A shortage of coins or gems shows nothing beyond the refused purchase.
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuError();
    if (onPurchaseComplete)
        onPurchaseComplete(false);
}

void PurchaseButton::Reflect(engine::Fields& _fields)
{
    _fields.Field("currencyType", currencyType);
    _fields.Field("priceOfItem", priceOfItem);
    _fields.Field("buttonComponent", buttonComponent);
    _fields.Field("currencyImage", currencyImage);
    _fields.Field("priceText", priceText);
}
