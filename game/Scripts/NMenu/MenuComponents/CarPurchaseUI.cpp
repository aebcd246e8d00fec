/*
 * Fills the stats section with a car's current values and with the gains of an upgrade. The
 * section's layout is built on demand: toggling, the header and hiding the preview go through
 * Apply, which either runs the work at once or hands it to the build as its follow-up. The two
 * Update methods do not start a build and return when there is no layout. Floating-point stats are
 * scaled to whole numbers here, and each CarStat draws its own bar.
 */
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/NMenu/MenuComponents/CarStat.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/ReferenceScripts/StatsSectionRefs.h"

static engine::ComponentRegistration<CarPurchaseUI> registration("CarPurchaseUI");

namespace
{
// The products are single precision; the rounding is done in double, to even.
int RoundProduct(float _value, float _factor)
{
    const float product = _value * _factor;
    // nearbyint follows the current rounding mode, by default to nearest with halves to even: 2.5
    // becomes 2 and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(product)));
}

// Null when the layout has fewer bars than the index needs or the slot is empty; callers then skip
// that stat. The index comes from StatIndex, so it is not negative.
CarStat* Bar(StatsSectionRefs* _refs, int _index)
{
    if (_refs == nullptr || _index >= static_cast<int>(_refs->carStats.size()))
        return nullptr;
    return _refs->carStats[static_cast<std::size_t>(_index)];
}
} // namespace

int CarPurchaseUI::AccelerationBarValue(float _upgradedAcceleration)
{
    // An acceleration of 0.25 reads 250; power uses the same factor, while mass uses 100, so 12.5
    // reads 1250.
    return RoundProduct(_upgradedAcceleration, 1000.0f);
}

int CarPurchaseUI::PowerBarValue(float _upgradedPower)
{
    return RoundProduct(_upgradedPower, 1000.0f);
}

int CarPurchaseUI::MassBarValue(float _upgradedMass)
{
    return RoundProduct(_upgradedMass, 100.0f);
}

int CarPurchaseUI::PreviewIncrease(float _change, float _current, float _factor)
{
    // The sum is truncated, not the change alone, so a carried fraction counts. With change
    // 0.0006, current 0.2506 and factor 1000, 251.2 and 250.6 truncate to 251 and 250, an increase
    // of 1, where the change by itself would give 0.
    const float upgraded = _change * _factor + _current * _factor;
    const float current = _current * _factor;
    return static_cast<int>(std::trunc(upgraded)) - static_cast<int>(std::trunc(current));
}

void CarPurchaseUI::InitialiseStatsSection(std::function<void()> _postInitAction)
{
    if (initStarted)
        return;
    // Set before Build, so a call made while the build is under way already finds it.
    initStarted = true;
    // The callback can arrive after this component is gone, so it holds a handle and asks it again
    // instead of using this directly.
    engine::Handle<CarPurchaseUI> self(this);
    MenuLayoutBuilder::Build(menuPrefab, false,
                             [self, action = std::move(_postInitAction)](ReferenceScript* _holder)
                             {
                                 CarPurchaseUI* ui = self.Get();
                                 if (ui == nullptr)
                                     return;
                                 // A holder of another type casts to null; IsLoaded then stays
                                 // false and the action does not run.
                                 ui->referenceScript = dynamic_cast<StatsSectionRefs*>(_holder);
                                 if (ui->referenceScript != nullptr && action)
                                     action();
                             });
}

// In both branches _work runs with referenceScript set, which is why the Apply methods below use
// it without a test. Work that captures this is covered by the handle check in the build callback.
void CarPurchaseUI::Apply(std::function<void()> _work)
{
    if (IsLoaded())
        _work();
    else
        InitialiseStatsSection(std::move(_work));
}

void CarPurchaseUI::ToggleStatsBar(bool _on, bool _background)
{
    Apply([this, _on, _background] { ApplyToggle(_on, _background); });
}

void CarPurchaseUI::SetStatsSectionHeader(const std::string& _title, const std::string& _subtitle,
                                          const std::string& _image)
{
    // The strings are captured by value because the work may run after the caller's arguments are
    // gone.
    Apply([this, _title, _subtitle, _image] { ApplyHeader(_title, _subtitle, _image); });
}

void CarPurchaseUI::HideUpgradeCarStats()
{
    Apply([this] { ApplyHideUpgrade(); });
}

void CarPurchaseUI::ApplyToggle(bool _on, bool _background)
{
    // Bar and background are switched independently, so the background can show without the bar.
    if (referenceScript->statsBarGO != nullptr)
        referenceScript->statsBarGO->SetActive(_on);
    if (referenceScript->backgroundImage != nullptr)
        referenceScript->backgroundImage->SetEnabled(_background);
}

void CarPurchaseUI::ApplyHeader(const std::string& _title, const std::string& _subtitle,
                                const std::string& _image)
{
    if (referenceScript->statsSectionTitle != nullptr)
        referenceScript->statsSectionTitle->SetText(_title);
    if (referenceScript->statsSectionSubtitle != nullptr)
        referenceScript->statsSectionSubtitle->SetText(_subtitle);
    if (referenceScript->statsSectionHeaderImage != nullptr)
        referenceScript->statsSectionHeaderImage->sprite = _image;
}

void CarPurchaseUI::ApplyHideUpgrade()
{
    for (CarStat* stat : referenceScript->carStats)
        if (stat != nullptr)
            stat->HideUpgradeStats();
}

void CarPurchaseUI::UpdateBaseCarStats(const Car* _car)
{
    if (!IsLoaded() || _car == nullptr)
        return;
    if (CarStat* bar = Bar(referenceScript, Acceleration))
        bar->SetCurrentStats(AccelerationBarValue(_car->upgradedAcceleration), false);
    if (CarStat* bar = Bar(referenceScript, TopSpeed))
        bar->SetCurrentStats(_car->upgradedMaxSpeed, false);
    if (CarStat* bar = Bar(referenceScript, Power))
        bar->SetCurrentStats(PowerBarValue(_car->upgradedPower), false);
    // The true flag inverts the fill, so less mass fills more; the other three bars pass false.
    if (CarStat* bar = Bar(referenceScript, Mass))
        bar->SetCurrentStats(MassBarValue(_car->upgradedMass), true);
}

// The preview is drawn from the number each bar last stored, so UpdateBaseCarStats has to run
// first, for the player's current car.
void CarPurchaseUI::UpdateUpgradeCarStats(const CarUpgradeLevel& _upgrade)
{
    const Car* car = CarsManager::Instance != nullptr ? CarsManager::Instance->playerCurrentCar : nullptr;
    if (!IsLoaded() || car == nullptr)
        return;
    // A change of zero or less neither shows nor hides anything; an earlier preview on that bar
    // stays until HideUpgradeCarStats.
    if (_upgrade.accelerationChange > 0.0f)
        if (CarStat* bar = Bar(referenceScript, Acceleration))
            bar->ShowUpgradeStats(
                PreviewIncrease(_upgrade.accelerationChange, car->upgradedAcceleration, 1000.0f), false);
    if (_upgrade.topSpeedChange > 0)
        if (CarStat* bar = Bar(referenceScript, TopSpeed))
            bar->ShowUpgradeStats(_upgrade.topSpeedChange, false);
    if (_upgrade.powerChange > 0.0f)
        if (CarStat* bar = Bar(referenceScript, Power))
            bar->ShowUpgradeStats(PreviewIncrease(_upgrade.powerChange, car->upgradedPower, 1000.0f), false);
    // A positive massChange is weight taken off: the bar prints it with a minus and subtracts it.
    if (_upgrade.massChange > 0.0f)
        if (CarStat* bar = Bar(referenceScript, Mass))
            bar->ShowUpgradeStats(PreviewIncrease(_upgrade.massChange, car->upgradedMass, 100.0f), true);
}

void CarPurchaseUI::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
