/*
 * Drives a popup from a loop that asks UpgradeTimerManager once a second how long one delivery
 * still needs. Show stores the kind and car, and ContinueShow starts Countdown, whose Refresh
 * rewrites the text and price or hides the popup when no time is left. The buttons act on the same
 * kind and car: they shorten the timer through ReduceTime and leave the delivery itself to the
 * manager. The popup keeps no remaining time of its own.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuDeliveryTimer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/core/TimeSpan.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/UpgradeTimerManager.h"
#include "game/Scripts/Helpers/MiscHelper.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/ReferenceScripts/DeliveryTimerRefs.h"

static engine::ComponentRegistration<MenuDeliveryTimer> registration("MenuDeliveryTimer");

namespace
{
// Without a timer manager the result is MinValue, which Refresh treats like a finished delivery
// and hides the popup.
engine::TimeSpan Remaining(UpgradePurchaseType _type, CarType _carType)
{
    UpgradeTimerManager* timers = UpgradeTimerManager::Instance;
    return timers != nullptr ? timers->GetTimeRemaining(_type, _carType) : engine::TimeSpan::MinValue();
}
} // namespace

// The upper limit stops one short of int's maximum because Refresh adds 1 to the result.
int MenuDeliveryTimer::WholeMinutes(const engine::TimeSpan& _remaining)
{
    const std::int64_t minutes = _remaining.Ticks() / engine::TimeSpan::TicksPerMinute;
    return static_cast<int>(std::clamp<std::int64_t>(minutes, std::numeric_limits<int>::min() + 1,
                                                     std::numeric_limits<int>::max() - 1));
}

// With 45m 20s left, 2720 seconds exceed 1800, so the text offers delivery in 15m 20s after the
// advert. At exactly 30 minutes the test fails and the text offers it now.
std::string MenuDeliveryTimer::DescriptionFor(const engine::TimeSpan& _remaining)
{
    if (_remaining > engine::TimeSpan::FromSeconds(advertReductionSeconds))
    {
        const engine::TimeSpan afterAdvert =
            _remaining - engine::TimeSpan::FromSeconds(advertReductionSeconds);
        return engine::TextFormat::Format(
            "UPGRADE ARRIVING\nIN {0}m {1}s. WATCH AN AD\nTO DELIVER IT IN {2}m {3}.",
            WholeMinutes(_remaining), _remaining.Seconds(), WholeMinutes(afterAdvert), afterAdvert.Seconds());
    }
    return engine::TextFormat::Format("UPGRADE ARRIVING\nIN {0}m {1}s. WATCH AN AD\nTO DELIVER IT NOW.",
                                      WholeMinutes(_remaining), _remaining.Seconds());
}

void MenuDeliveryTimer::Show(UpgradePurchaseType _upgradeType, CarType _carType)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<DeliveryTimerRefs*>(_holder);
            if (referenceScript == nullptr)
                return false;
            // The buttons hold a handle instead of this, and a press does nothing when the handle
            // no longer yields the popup.
            engine::Handle<MenuDeliveryTimer> self(this);
            auto wire = [self](engine::Button* _button, void (MenuDeliveryTimer::*_handler)())
            {
                if (_button != nullptr)
                    _button->onClick.Add(
                        [self, _handler]
                        {
                            if (MenuDeliveryTimer* popup = self.Get())
                                (popup->*_handler)();
                        });
            };
            wire(referenceScript->watchAdButton, &MenuDeliveryTimer::WatchAdOnClick);
            wire(referenceScript->payCoinsButton, &MenuDeliveryTimer::PayCoinsOnClick);
            wire(referenceScript->closeButton, &MenuDeliveryTimer::CloseOnClick);
            return true;
        },
        [this, _upgradeType, _carType]
        {
            upgradeType = _upgradeType;
            carType = _carType;
            ContinueShow();
        });
}

// The panel must be up before Countdown starts, since that loop ends once the panel is not
// showing. Stopping the old countdown first keeps a repeated show from leaving two loops running.
void MenuDeliveryTimer::ContinueShow()
{
    IMenu::Show(true);
    LogPageView("UpgradeTimerPopup");
    StopCountdown();
    countdown = StartCoroutine(Countdown());
}

void MenuDeliveryTimer::Hide()
{
    IMenu::Hide();
    StopCountdown();
}

void MenuDeliveryTimer::StopCountdown()
{
    if (countdown)
        StopCoroutine(countdown);
    // An empty handle makes a second stop do nothing.
    countdown = {};
}

// Refreshes before the first wait, so the text and price are current at once. The panel is tested
// after Refresh because Refresh may have hidden it.
engine::Coroutine MenuDeliveryTimer::Countdown()
{
    while (true)
    {
        Refresh();
        if (!IsPanelShowing())
            co_return;
        co_await TempData::waitOneSecond;
    }
}

void MenuDeliveryTimer::Refresh()
{
    const engine::TimeSpan remaining = Remaining(upgradeType, carType);
    // This runs inside Countdown, so the base hide is called: this class's Hide would stop the
    // very coroutine that is executing. Countdown then finds the panel hidden and ends by itself.
    if (remaining <= engine::TimeSpan::Zero())
    {
        // Delivered (or never pending): nothing left to sell.
        IMenu::Hide();
        return;
    }
    // 45m 20s costs 46 gems and the last 20 seconds cost 1, so the price never reaches 0 while a
    // delivery is pending.
    price = WholeMinutes(remaining) + 1;
    if (referenceScript->timerDescriptionText != nullptr)
        referenceScript->timerDescriptionText->SetText(DescriptionFor(remaining));
    if (referenceScript->upgradeCostText != nullptr)
        referenceScript->upgradeCostText->SetText(std::to_string(price));
}

void MenuDeliveryTimer::WatchAdOnClick()
{
    // With half an hour or less left the reward delivers at once; the check must not deliver it first.
    if (Remaining(upgradeType, carType) <= engine::TimeSpan::FromSeconds(advertReductionSeconds) &&
        UpgradeTimerManager::Instance != nullptr)
        UpgradeTimerManager::Instance->StopTimer();
    // Copied so that the advert callbacks still address this delivery if the popup has closed or
    // moved on to another one by then.
    const UpgradePurchaseType type = upgradeType;
    const CarType car = carType;
    QMAdMobManager::Rewarded().Show(
        advertPlacement,
        [type, car]
        {
            if (UpgradeTimerManager::Instance != nullptr)
                UpgradeTimerManager::Instance->ReduceTime(type, car, advertReductionSeconds);
        },
        [type, car]
        {
            // A reduction of nothing starts the paused check again, so the delivery still arrives on time.
            if (UpgradeTimerManager::Instance != nullptr)
                UpgradeTimerManager::Instance->ReduceTime(type, car, 0.0);
            if (GameManager::Instance != nullptr)
                GameManager::Instance->OnAdFailed(advertPlacement);
        });
}

// Charges gems, using the price from the last Refresh. The delivery is checked before the purchase
// and the timer is reduced only after it succeeds; a refused purchase leaves the popup open.
void MenuDeliveryTimer::PayCoinsOnClick()
{
    UpgradeTimerManager* timers = UpgradeTimerManager::Instance;
    if (timers == nullptr || !timers->IsUpgradeInProgress(upgradeType, carType))
    {
        // Delivered since the last tick: never charge for a delivery that no longer exists.
        Hide();
        return;
    }
    if (!MiscHelper::TryAndBuy(AffordCheckType::Gems, price))
    {
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayMenuError();
        return;
    }
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuPurchase(CurrencyType::PremiumCurrency);
    timers->ReduceTime(upgradeType, carType, paidReductionSeconds);
    Hide();
}

void MenuDeliveryTimer::CloseOnClick()
{
    if (MenuAudioController::Instance != nullptr)
        MenuAudioController::Instance->PlayMenuBack();
    Hide();
}

void MenuDeliveryTimer::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
