/*
 * Sells and gives away fuel through three routes: a rewarded advert, a gift taken once and a paid
 * refill. Each route writes the new amount to SaveData first and then updates the buttons from it,
 * so the saved value is the one source for what can be pressed. Show binds the buttons through
 * ShowWithLayout, and ContinueShow sets their state for the current fuel. Closing pops the menu
 * from the manager's stack.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/ReferenceScripts/FuelPurchaseRefs.h"

static engine::ComponentRegistration<MenuFuelPurchase> registration("MenuFuelPurchase");

namespace
{
constexpr const char* AdvertPlacement = "PlusOneFuelFromFuelMenu";

void SetUsable(engine::Button* _button, bool _usable)
{
    if (_button)
        _button->SetInteractable(_usable);
}
// Null when there is no manager or it has no bar, so callers test the result before using it.
TopInfoBar* Bar()
{
    return MenuManager::Instance ? MenuManager::Instance->topInfoBar : nullptr;
}
} // namespace

void MenuFuelPurchase::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            // Buttons are bound only after the cast succeeds, because BindButtons dereferences
            // referenceScript unchecked.
            referenceScript = dynamic_cast<FuelPurchaseRefs*>(_holder);
            if (referenceScript)
                BindButtons();
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuFuelPurchase::BindButtons()
{
    FuelPurchaseRefs& refs = *referenceScript;
    if (refs.watchAdButton)
        refs.watchAdButton->onClick.Add([this] { WatchAdOnClick(); });
    if (refs.freeButton)
        refs.freeButton->onClick.Add([this] { FreeOnClick(); });
    if (refs.payButton)
        refs.payButton->onClick.Add([this] { PayOnClick(); });
    if (refs.closeButton)
        refs.closeButton->onClick.Add([this] { CloseOnClick(); });
}

// Needs a bound layout, since referenceScript is read here without a null check. The gift button's
// visibility is set from the save on each show, so a claimed gift stays hidden when the menu is
// opened again.
void MenuFuelPurchase::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
    LogPageView("FuelPurchaseMenu");
    RefreshButtons();
    if (referenceScript->freeButton)
        referenceScript->freeButton->gameObject()->SetActive(!SaveData::FreeFuelBoostClaimed());
    if (TopInfoBar* bar = Bar())
        bar->DisableTopButtons(true, false);
}

void MenuFuelPurchase::RefreshButtons()
{
    if (!referenceScript)
        return;
    const int fuel = SaveData::Energy();
    SetUsable(referenceScript->payButton, fuel <= fullTank);
    // The advert needs room for its one unit: at fullTank - 1 the button works, and the reward
    // then brings fuel to fullTank and turns it off.
    SetUsable(referenceScript->watchAdButton, fuel < fullTank);
}

void MenuFuelPurchase::WatchAdOnClick()
{
    // The handle lets the reward arrive after the menu is destroyed: the unit is still saved, and
    // only the button update is skipped.
    engine::Handle<MenuFuelPurchase> self(this);
    QMAdMobManager::Rewarded().Show(
        AdvertPlacement,
        [self]
        {
            SaveData::SetEnergy(SaveData::Energy() + 1);
            if (MenuFuelPurchase* menu = self.Get(); menu && menu->referenceScript)
                SetUsable(menu->referenceScript->watchAdButton, SaveData::Energy() < fullTank);
            if (TopInfoBar* bar = Bar())
                bar->UpdateInfo();
        },
        []
        {
            // No fuel is added on this path; the placement name tells GameManager which advert
            // failed.
            if (GameManager::Instance)
                GameManager::Instance->OnAdFailed(AdvertPlacement);
        });
}

void MenuFuelPurchase::FreeOnClick()
{
    // The gift is taken once for good; a second tap before the button hides must not pay again.
    if (SaveData::FreeFuelBoostClaimed())
        return;
    SaveData::SetEnergy(SaveData::Energy() + giftUnits);
    // The flag is what blocks a second gift, as FreeOnClick checks it on entry; hiding the button
    // only reflects it.
    SaveData::SetFreeFuelBoostClaimed(true);
    if (referenceScript && referenceScript->freeButton)
        referenceScript->freeButton->gameObject()->SetActive(false);
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuPurchase(CurrencyType::BaseCurrency);
    RefreshButtons();
}

void MenuFuelPurchase::PayOnClick()
{
    // The purchase must succeed before any fuel is added. On refusal the error sound plays and the
    // method returns with fuel and buttons unchanged.
    if (!MiscHelper::TryAndBuy(AffordCheckType::Gems, paidGold))
    {
        if (MenuAudioController::Instance)
            MenuAudioController::Instance->PlayMenuError();
        return;
    }
    SaveData::SetEnergy(SaveData::Energy() + paidUnits);
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuPurchase(CurrencyType::PremiumCurrency);
    // Fuel has just gone up by paidUnits, so both the pay and advert buttons are judged again
    // against fullTank.
    RefreshButtons();
}

void MenuFuelPurchase::CloseOnClick()
{
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuBack();
    // Passes true first where the free-fuel popup's Close passes false, so this exit does not
    // share that popup's way of leaving the screen underneath untouched.
    if (MenuManager::Instance)
        MenuManager::Instance->PopMenu(true, true);
}

void MenuFuelPurchase::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
