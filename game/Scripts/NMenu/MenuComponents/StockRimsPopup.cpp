/*
 * Builds the popup's layout on the first request, then refills it for each car it has to offer.
 * ShowStockRimsPopup goes straight to Display once the layout exists; before that, the build's
 * callback stores the references, hooks the close button and then calls Display. Display writes
 * the texts and the price and arms the purchase button, whose result either closes the popup or
 * marks the car as bought and runs the caller's action.
 */
#include "game/Scripts/NMenu/MenuComponents/StockRimsPopup.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/ReferenceScripts/StockRimsPopupRefs.h"

static engine::ComponentRegistration<StockRimsPopup> registration("StockRimsPopup");

void StockRimsPopup::ShowStockRimsPopup(CarType _carToDisplay, std::function<void()> _onPurchaseAction)
{
    if (referenceScript != nullptr)
    {
        Display(_carToDisplay, std::move(_onPurchaseAction));
        return;
    }
    // One layout only, however often the player taps while it loads.
    if (building)
        return;
    building = true;
    // The build can finish after this popup is gone, so the callbacks hold a handle and look the
    // popup up again.
    engine::Handle<StockRimsPopup> self(this);
    MenuLayoutBuilder::Build(
        menuPrefab, false,
        [self, _carToDisplay, action = std::move(_onPurchaseAction)](ReferenceScript* _holder)
        {
            StockRimsPopup* popup = self.Get();
            if (popup == nullptr)
                return;
            // Cleared before the holder is checked, so a holder of the wrong type leaves the popup
            // able to build again on the next request.
            popup->building = false;
            popup->referenceScript = dynamic_cast<StockRimsPopupRefs*>(_holder);
            if (popup->referenceScript == nullptr)
                return;
            // Hooked once, with the build; doing it in Display would add another listener on every
            // show.
            if (engine::Button* close = popup->referenceScript->closeButton)
                close->onClick.Add(
                    [self]
                    {
                        if (StockRimsPopup* p = self.Get())
                            p->ClosePopup();
                    });
            popup->Display(_carToDisplay, action);
        });
}

void StockRimsPopup::Display(CarType _carToDisplay, std::function<void()> _onPurchaseAction)
{
    // The lookup comes before anything is shown, so an unknown car leaves the popup as it was.
    CarsManager* cars = CarsManager::Instance;
    Car* car = cars != nullptr ? cars->FindCarFromType(_carToDisplay, CarCategory::Amateur) : nullptr;
    if (car == nullptr)
    {
        engine::Debug::LogError("StockRimsPopup: no Amateur car of that type to offer");
        return;
    }
    const GlobalCarData::Data* entry =
        cars->globalCarData != nullptr ? cars->globalCarData->GetDataForId(_carToDisplay) : nullptr;
    StockRimsPopupRefs* r = referenceScript;
    if (r->menuObject != nullptr)
        r->menuObject->SetActive(true);
    if (r->tierItem != nullptr)
        r->tierItem->UpdateTierText(car->tier, car->baseTier, true);
    // Without a global entry the car's own name is used, and the picture keeps its last sprite.
    const std::string name = entry != nullptr ? entry->carManufacturer + " " + entry->carModel : car->name;
    if (r->carNameText != nullptr)
        r->carNameText->SetText(name);
    if (r->descriptionText != nullptr)
        r->descriptionText->SetText("These rims belong to the " + name +
                                    "\nPurchase the car to get the rims");
    carPrice = car->baseCurrencyPurchasePrice;
    if (r->carImage != nullptr && entry != nullptr)
        r->carImage->sprite = entry->uiSprite;
    if (r->purchaseButton == nullptr)
        return;
    r->purchaseButton->InitButton(CurrencyType::BaseCurrency, carPrice);
    engine::Handle<StockRimsPopup> self(this);
    // Assigned, not added: each show replaces the callback of the car offered before, along with
    // its action.
    r->purchaseButton->onPurchaseComplete = [self, car, action = std::move(_onPurchaseAction)](bool _success)
    {
        StockRimsPopup* popup = self.Get();
        if (popup == nullptr)
            return;
        if (!_success)
        {
            popup->ClosePopup();
            return;
        }
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayMenuPurchase(CurrencyType::BaseCurrency);
        if (popup->referenceScript->menuObject != nullptr)
            popup->referenceScript->menuObject->SetActive(false);
        // Ownership is recorded before the action runs, so the action can already count on it.
        if (car->saveData)
            car->saveData->SetIsBought(true);
        if (action)
            action();
    };
}

void StockRimsPopup::ClosePopup()
{
    // Plays the back sound, which is why a successful purchase hides the menu object itself
    // instead of calling this.
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    if (referenceScript != nullptr && referenceScript->menuObject != nullptr)
        referenceScript->menuObject->SetActive(false);
}

void StockRimsPopup::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
