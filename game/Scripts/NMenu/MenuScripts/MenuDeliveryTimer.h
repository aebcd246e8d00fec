#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/NMenu/IMenu.h"

namespace engine
{
class TimeSpan;
}
class DeliveryTimerRefs;

// The popup over the upgrades screen for a stage on its way: it counts down to the delivery, takes 30
// minutes off for a rewarded advert and sells the delivery now for gems. It is shown directly, never
// stacked.
class MenuDeliveryTimer : public IMenu
{
public:
    static constexpr const char* advertPlacement = "UpgradeTimerReduction";
    static constexpr double advertReductionSeconds = 1800.0;
    // At least the longest delivery, so a payment always delivers at once.
    static constexpr double paidReductionSeconds = 21600.0;

    engine::AssetReference menuPrefab;
    DeliveryTimerRefs* referenceScript = nullptr;
    UpgradePurchaseType upgradeType = UpgradePurchaseType::None;
    CarType carType{};
    // Gems for a delivery now: the whole minutes left + 1, recomputed every tick.
    int price = 0;

    // Opens the popup for one delivery, keyed by kind and car.
    void Show(UpgradePurchaseType _upgradeType, CarType _carType);
    using IMenu::Show;
    void Hide() override;

    void WatchAdOnClick();
    void PayCoinsOnClick();
    void CloseOnClick();

    // The countdown text for a time left.
    static std::string DescriptionFor(const engine::TimeSpan& _remaining);
    // Whole minutes, truncated toward zero and kept inside int's range.
    static int WholeMinutes(const engine::TimeSpan& _remaining);

    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow();
    void Refresh();
    engine::Coroutine Countdown();
    void StopCountdown();

    engine::CoroutineHandle countdown;
};
