/*
 * Carries a nitro refill offer from the layout build to the credited charges. ShowPopup builds the
 * layout when there is none, BindButtons wires it, and ContinueShow fixes the offer in members:
 * the car, the price, the amount and whether it is a full tank. The advert, gold and cash routes
 * all end in GetNitro, which reads those members back, and then hide the popup. The close action
 * is separate from paying: closing runs it, the back key drops it.
 */
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/Firebase/QMAnalyticsParameter.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/NitroManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/NitroEmptyPopupRefs.h"

static engine::ComponentRegistration<NitroEmptyPopup> registration("NitroEmptyPopup");

namespace
{
using MenuWidgets::SetShown;
using MenuWidgets::SetText;
// The pointer is borrowed from the car, which keeps ownership. It is null when there is no
// manager, no current car or no save data.
CarData* CurrentCarData()
{
    CarsManager* cars = CarsManager::Instance;
    Car* car = cars ? cars->playerCurrentCar : nullptr;
    return car ? car->saveData.get() : nullptr;
}
} // namespace

// Stage -1 would also give 10, but ContinueShow turns such a car away before an offer is made.
int NitroEmptyPopup::TankCapacity(int _nitroStage)
{
    return _nitroStage == 0 ? 8 : 10;
}

// Reads the popup object's own active state, so there is no second flag to keep in step with
// HidePopup. It is false until the layout is built.
bool NitroEmptyPopup::IsShowing() const
{
    return referenceScript && referenceScript->popup && referenceScript->popup->activeSelf();
}

void NitroEmptyPopup::ShowPopup(RefillButtonType _buttonType, int _amount, bool _offerFull,
                                std::function<void()> _onCloseAction)
{
    if (referenceScript)
    {
        onCloseAction = std::move(_onCloseAction);
        ContinueShow(_buttonType, _amount, _offerFull);
        return;
    }
    // The latest request wins while the layout is still on its way.
    onCloseAction = std::move(_onCloseAction);
    if (building)
        return;
    building = true;
    // The callback holds a handle because the popup may be destroyed before the layout is ready;
    // the layout then has no owner and is destroyed as well.
    engine::Handle<NitroEmptyPopup> self(this);
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [self, _buttonType, _amount, _offerFull](ReferenceScript* _holder)
                             {
                                 NitroEmptyPopup* popup = self.Get();
                                 if (!popup)
                                 {
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 // Cleared before the holder is checked, so that after a wrong
                                 // layout referenceScript is null, building is false and the next
                                 // ShowPopup can try again.
                                 popup->building = false;
                                 popup->referenceScript = dynamic_cast<NitroEmptyPopupRefs*>(_holder);
                                 if (!popup->referenceScript)
                                 {
                                     engine::Debug::LogError(
                                         "Nitro refill popup: the layout's holder is not its own");
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 // Binding belongs here, once per built layout. Done at each
                                 // showing, it would add listeners again and one tap would pay
                                 // more than once.
                                 popup->BindButtons();
                                 popup->ContinueShow(_buttonType, _amount, _offerFull);
                             });
}

void NitroEmptyPopup::BindButtons()
{
    NitroEmptyPopupRefs& refs = *referenceScript;
    if (refs.watchAdButton)
        refs.watchAdButton->onClick.Add([this] { WatchAdOnClick(); });
    if (refs.goldButton)
        refs.goldButton->onClick.Add([this] { GoldOnClick(); });
    if (refs.cashButton)
        refs.cashButton->onClick.Add([this] { CashOnClick(); });
    if (refs.closeButton)
        refs.closeButton->onClick.Add([this] { CloseOnClick(); });
}

void NitroEmptyPopup::ContinueShow(RefillButtonType _buttonType, int _amount, bool _offerFull)
{
    QMFirebaseManager::Analytics().LogPageView("OutOfNitroPopup");
    // Kept as a member so that GetNitro credits the car the offer was worked out for.
    carData = CurrentCarData();
    amount = _amount;
    const bool unlimited = NitroManager::Instance && NitroManager::Instance->UnlimitedNitroActive;
    // There is nothing to offer without a car, at nitro stage -1 or while unlimited nitro runs.
    // The close action then runs at once, so whatever the caller put behind the popup goes ahead.
    if (!carData || carData->NitroUpgradeTier() == -1 || unlimited)
    {
        // The action is moved out and the member emptied before the call, so an action that opens
        // the popup again can store a new one without losing it.
        std::function<void()> action = std::move(onCloseAction);
        onCloseAction = nullptr;
        if (action)
            action();
        return;
    }
    NitroEmptyPopupRefs& refs = *referenceScript;
    if (refs.popup)
        refs.popup->SetActive(true);
    // The layout is reused, so the button from an earlier offer must be hidden before the one for
    // this offer is shown.
    SetShown(refs.watchAdButton, false);
    SetShown(refs.goldButton, false);
    SetShown(refs.cashButton, false);
    std::string action;
    switch (_buttonType)
    {
    case RefillButtonType::Cash:
        SetShown(refs.cashButton, true);
        // The same stored cost goes into the button label and into the purchase on the click, so
        // the player pays the price shown.
        purchaseCost = cashCost;
        action = "USE CASH";
        break;
    case RefillButtonType::Gold:
        SetShown(refs.goldButton, true);
        purchaseCost = goldCost;
        action = "USE GOLD";
        break;
    // Every type other than cash and gold becomes the advert offer, which has no price.
    default:
        SetShown(refs.watchAdButton, true);
        purchaseCost = 0;
        action = "WATCH AN ADVERT";
        break;
    }
    const int charges = carData->CurrentNitroAmount();
    // Only the calendar dates are compared, not 24 hours: a full tank taken at 23:50 allows
    // another one at 00:10. Without _offerFull the offer is always the fixed amount.
    fullNitro = _offerFull && SaveData::DateOfLastFullNitro().Date() < engine::DateTime::Now().Date();
    using engine::TextFormat;
    if (fullNitro)
    {
        SetText(refs.descriptionText,
                TextFormat::Format("YOU HAVE <color=red>{0}</color> NITRO! {1} TO REFILL", charges,
                                   std::string_view(action)));
        SetText(refs.adButtonText, "FILL NITRO");
        SetText(refs.goldButtonText,
                TextFormat::Format("Fill for   <sprite name=\"Gem\">{0:N0}", purchaseCost));
        SetText(refs.cashButtonText,
                TextFormat::Format("Fill for   <sprite name=\"Coin\">{0:N0}", purchaseCost));
    }
    else
    {
        SetText(refs.descriptionText,
                TextFormat::Format("YOU HAVE <color=red>{0}</color> NITRO {1} TO GET {2} MORE", charges,
                                   std::string_view(action), amount));
        SetText(refs.adButtonText, TextFormat::Format("GET +{0} NITRO", amount));
        SetText(refs.goldButtonText,
                TextFormat::Format("Get For   <sprite name=\"Gem\">{0:N0}", purchaseCost));
        SetText(refs.cashButtonText,
                TextFormat::Format("Get For   <sprite name=\"Coin\">{0:N0}", purchaseCost));
    }
}

std::string NitroEmptyPopup::RewardName() const
{
    return fullNitro ? "NitroRefillFull" : "NitroRefillPlusTwo";
}

void NitroEmptyPopup::WatchAdOnClick()
{
    engine::Handle<NitroEmptyPopup> self(this);
    // The name is copied now because the failure callback does not go through the popup, which may
    // be gone by then.
    const std::string reward = RewardName();
    QMAdMobManager::Rewarded().Show(
        "NitroEmptyPopup",
        [self]
        {
            // The reward is given only from this callback, and only if the popup still exists.
            if (NitroEmptyPopup* popup = self.Get())
                popup->AwardNitro();
        },
        [reward]
        {
            if (GameManager::Instance)
                GameManager::Instance->OnAdFailed(reward);
        });
}

void NitroEmptyPopup::AwardNitro()
{
    // GetNitro leaves fullNitro as it was, so RewardName below still names the refill that was
    // just given.
    GetNitro();
    QMFirebaseManager::Analytics().LogEvent("RewardedVideo",
                                            {QMAnalyticsParameter("value", RewardName()),
                                             QMAnalyticsParameter("count", SaveData::RewardedAdsWatched())});
    HidePopup();
}

void NitroEmptyPopup::GoldOnClick()
{
    // Charges are added only when the purchase succeeds, but the popup closes either way.
    if (MiscHelper::TryAndBuy(AffordCheckType::Gems, purchaseCost))
        GetNitro();
    HidePopup();
}

void NitroEmptyPopup::CashOnClick()
{
    if (MiscHelper::TryAndBuy(AffordCheckType::Coins, purchaseCost))
        GetNitro();
    HidePopup();
}

void NitroEmptyPopup::CloseOnClick()
{
    // The popup is hidden before the action runs, so an action that shows it again is not undone
    // by a later hide.
    HidePopup();
    std::function<void()> action = std::move(onCloseAction);
    onCloseAction = nullptr;
    if (action)
        action();
}

void NitroEmptyPopup::OnBackButtonPressed()
{
    HidePopup();
    onCloseAction = nullptr;
}

void NitroEmptyPopup::GetNitro()
{
    // The car may have changed since the popup opened; the refill goes to the car it was offered for.
    if (!carData)
        return;
    // The tank size and charges are read now, not when the popup opened, so changes made in
    // between count.
    const int capacity = TankCapacity(carData->NitroUpgradeTier());
    const int charges = carData->CurrentNitroAmount();
    // Charges bought in the store may exceed the tank; a refill never takes any away.
    if (fullNitro)
    {
        // A tank of 10 with 3 charges goes to 10, while 14 charges stay at 14. Storing the date is
        // what holds back the next full offer until the day changes.
        carData->SetCurrentNitroAmount(std::max(charges, capacity));
        SaveData::SetDateOfLastFullNitro(engine::DateTime::Now());
    }
    else
    {
        // With a tank of 10 and an amount of 2, 9 charges give min(11, 10) = 10. With 14 charges
        // the inner result is 10 and the outer max keeps 14.
        carData->SetCurrentNitroAmount(std::max(charges, std::min(charges + amount, capacity)));
    }
}

void NitroEmptyPopup::HidePopup()
{
    if (referenceScript && referenceScript->popup)
        referenceScript->popup->SetActive(false);
}

void NitroEmptyPopup::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
