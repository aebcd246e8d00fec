/*
 * Builds a car's save record and turns it into running figures. InitialiseSaveData or
 * InitialiseTutorialCarSaveData makes the record and sets the upgraded figures to the base ones;
 * InitialiseUpgrades then adds the changes of the stages the record holds, so it must run once per
 * reset or they would be counted twice. UpgradeCar later fits one more stage, adding just that
 * stage's changes to the figures before it updates the record and the menus. Stages are zero-based
 * indices into the upgrade tables, with -1 meaning none fitted.
 */
#include "game/Scripts/Cars/Car.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseUI.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
engine::DataAssetRegistration<Car> registration("Car");

// The kinds that have a stage in the record. UpgradeCar also uses this list to tell whether a
// purchase has a stored stage, so it has to agree with the two switches below.
constexpr std::array<UpgradePurchaseType, 6> upgradeKinds{
    UpgradePurchaseType::Engine, UpgradePurchaseType::Turbo, UpgradePurchaseType::Intake,
    UpgradePurchaseType::Nitro,  UpgradePurchaseType::Body,  UpgradePurchaseType::Transmission};

// Returns the index of the highest fitted stage. A kind without a stored stage gives -1, the same
// as nothing fitted.
int FittedStage(const CarData& _record, UpgradePurchaseType _kind)
{
    switch (_kind)
    {
    case UpgradePurchaseType::Engine:
        return _record.EngineUpgradeTier();
    case UpgradePurchaseType::Turbo:
        return _record.TurboUpgradeTier();
    case UpgradePurchaseType::Intake:
        return _record.IntakeUpgradeTier();
    case UpgradePurchaseType::Nitro:
        return _record.NitroUpgradeTier();
    case UpgradePurchaseType::Body:
        return _record.BodyUpgradeTier();
    case UpgradePurchaseType::Transmission:
        return _record.TransmissionUpgradeTier();
    default:
        return -1;
    }
}

void SetFittedStage(CarData& _record, UpgradePurchaseType _kind, int _stage)
{
    switch (_kind)
    {
    case UpgradePurchaseType::Engine:
        _record.SetEngineUpgradeTier(_stage);
        break;
    case UpgradePurchaseType::Turbo:
        _record.SetTurboUpgradeTier(_stage);
        break;
    case UpgradePurchaseType::Intake:
        _record.SetIntakeUpgradeTier(_stage);
        break;
    case UpgradePurchaseType::Nitro:
        _record.SetNitroUpgradeTier(_stage);
        break;
    case UpgradePurchaseType::Body:
        _record.SetBodyUpgradeTier(_stage);
        break;
    case UpgradePurchaseType::Transmission:
        _record.SetTransmissionUpgradeTier(_stage);
        break;
    default:
        break;
    }
}

// Rookie and Pro cars come with stages fitted: each non-nitro kind at least _minimum (at most 5),
// nitro at least 1 (at most 3). Written even when unchanged.
void KeepMinimumStages(CarData& _record, int _minimum)
{
    for (UpgradePurchaseType kind : upgradeKinds)
    {
        int stored = FittedStage(_record, kind);
        // The upper limit is applied first, then the minimum. With a minimum of 3, a stored -1
        // becomes 3, 4 stays 4 and 7 becomes 5; for nitro -1 becomes 1 and 5 becomes 3.
        int stage = kind == UpgradePurchaseType::Nitro ? std::max(std::min(stored, 3), 1)
                                                       : std::max(std::min(stored, 5), _minimum);
        SetFittedStage(_record, kind, stage);
    }
}
} // namespace

Car::~Car() = default;

void Car::InitialiseSaveData()
{
    // An opponent-only car has no record, but its figures still start from its base figures.
    if (!isAI)
    {
        // The record is named after the car type, and the suffix keeps the Rookie, Pro and
        // ordinary variants of one type in separate records.
        std::string typeName(engine::EnumToString(carType));
        switch (category)
        {
        case CarCategory::Rookie:
            saveData = std::make_unique<CarData>(typeName + "Rookie", defaultColour, carType);
            KeepMinimumStages(*saveData, 1);
            break;
        case CarCategory::Pro:
            saveData = std::make_unique<CarData>(typeName + "Pro", defaultColour, carType);
            KeepMinimumStages(*saveData, 3);
            break;
        default:
            saveData = std::make_unique<CarData>(typeName, defaultColour, carType);
            break;
        }
    }
    // Only the base figures are set here, even when stages were just raised to their minimum;
    // those count once InitialiseUpgrades has run.
    ResetUpgradedStats();
    // Up to and including this tutorial step, a purchase found in the record is undone each time
    // the car is initialised.
    if (saveData && TutorialManager::CurrentTutorialStep <= TutorialStep::FreeTextProgressed)
        saveData->SetIsBought(false);
}

// Uses a record name of its own, so tutorial progress stays apart from the ordinary car's.
// Category and isAI are not consulted, so no minimum stages are fitted and even an opponent-only
// car gets a record.
void Car::InitialiseTutorialCarSaveData()
{
    saveData = std::make_unique<CarData>(std::string(engine::EnumToString(carType)) + "Tutorial",
                                         defaultColour, carType);
    ResetUpgradedStats();
}

void Car::ResetUpgradedStats()
{
    upgradedMaxSpeed = baseMaxSpeed;
    upgradedTierRating = baseTier;
    upgradedAcceleration = baseAcceleration;
    upgradedPower = basePower;
    upgradedMass = baseMass;
    upgradedNitroTime = baseNitroTime;
}

void Car::InitialiseUpgrades()
{
    if (!saveData)
        return;
    // A missing manager and a missing table end the same way: the error is logged and the figures
    // stay as they were.
    CarUpgradeData* data = CarsManager::Instance ? CarsManager::Instance->GetCarUpgradeData(tier) : nullptr;
    if (!data)
    {
        engine::Debug::LogError("CarUpgradeError: no upgrade table for " + saveData->saveString);
        return;
    }
    for (UpgradePurchaseType kind : upgradeKinds)
        ApplyFittedStages(*data, kind, FittedStage(*saveData, kind));
}

void Car::ApplyFittedStages(const CarUpgradeData& _data, UpgradePurchaseType _kind, int _fitted)
{
    const std::vector<CarUpgradeLevel>& list = _data.GetUpgradeListFromType(_kind);
    // With stage 5 fitted and a table of four entries, last is 3: the mismatch is logged and
    // stages 0 to 3 are applied. With nothing fitted or an empty table, last is -1 and the loop
    // does not run.
    int last = std::min(_fitted, static_cast<int>(list.size()) - 1);
    // A record may claim more stages than the table has (the Rookie and Pro minimums allow index 5 and
    // nitro 3); only the stages that exist are applied.
    if (_fitted > last)
        engine::Debug::LogWarning("CarUpgradeError: " + saveData->saveString + " has " +
                                  std::string(engine::EnumToString(_kind)) + " stage " +
                                  std::to_string(_fitted) + " but the table ends at " + std::to_string(last));
    for (int stage = 0; stage <= last; ++stage)
        InitialiseCarUpgrade(list, stage);
}

// Adds the changes of this one stage to the current figures, so reaching stage 2 takes calls for
// 0, 1 and 2. An index outside the table changes nothing.
void Car::InitialiseCarUpgrade(const std::vector<CarUpgradeLevel>& _levelList, int _stage)
{
    if (_stage < 0 || _stage >= static_cast<int>(_levelList.size()))
        return;
    const CarUpgradeLevel& level = _levelList[static_cast<std::size_t>(_stage)];
    upgradedMaxSpeed += level.topSpeedChange;
    upgradedAcceleration += level.accelerationChange;
    upgradedPower += level.powerChange;
    // The table stores mass as a reduction, hence the subtraction: a change of 10 takes 1500 down
    // to 1490.
    upgradedMass -= level.massChange;
    upgradedNitroTime += level.nitroTimeChange;
    upgradedTierRating += level.tierChange;
}

void Car::UpgradeCar(const std::vector<CarUpgradeLevel>& _levelList, UpgradePurchaseType _upgradeType)
{
    if (!saveData)
    {
        engine::Debug::LogError("CarUpgradeError: " + name + " has no record to fit a stage to");
        return;
    }
    bool isKind = std::find(upgradeKinds.begin(), upgradeKinds.end(), _upgradeType) != upgradeKinds.end();
    // The next stage follows from the record: -1 gives 0, the first stage, and 1 gives 2. A type
    // outside upgradeKinds uses entry 0 and stores no stage.
    int stage = isKind ? FittedStage(*saveData, _upgradeType) + 1 : 0;
    if (_upgradeType == UpgradePurchaseType::Nitro)
    {
        // The first two nitro stages fill the tank to its new size.
        if (stage == 0)
            saveData->SetCurrentNitroAmount(8);
        else if (stage == 1)
            saveData->SetCurrentNitroAmount(10);
    }
    // With three levels in the table and stage 2 already fitted, the next would be 3, which is
    // refused, leaving figures and stored stage unchanged.
    if (stage < 0 || stage >= static_cast<int>(_levelList.size()))
    {
        engine::Debug::LogError("CarUpgradeError: Upgrade doesn't exist");
        return;
    }
    // The earlier stages are already part of the figures, so only the new one is added. This comes
    // before the menu updates below, which read the upgraded figures.
    InitialiseCarUpgrade(_levelList, stage);
    if (isKind)
        SetFittedStage(*saveData, _upgradeType, stage);

    // The bar's badge belongs to the current car; a delivery fitted to another car leaves it alone.
    TopInfoBar* bar = MenuManager::Instance ? MenuManager::Instance->topInfoBar : nullptr;
    if (bar && bar->referenceScript && bar->referenceScript->currentCarTierItem && CarsManager::Instance &&
        CarsManager::Instance->playerCurrentCar == this)
        bar->referenceScript->currentCarTierItem->UpdateTierText(tier, upgradedTierRating, true);
    // A stage delivered while the upgrades screen shows must show there at once.
    if (MenuCarPurchaseUpgrades* upgrades =
            MenuManager::Instance ? MenuManager::Instance->carPurchaseUpgradesMenu : nullptr;
        upgrades && CarsManager::Instance && CarsManager::Instance->playerCurrentCar == this)
    {
        upgrades->UpdateTracker(_upgradeType);
        if (MenuManager::Instance->CurrentMenu() == upgrades && upgrades->carPurchaseUIElements &&
            upgrades->carPurchaseUIElements->IsLoaded())
            upgrades->carPurchaseUIElements->UpdateBaseCarStats(this);
    }
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuUpgrade();
}

void Car::SetRimData(CarRimType _rimType, CarAlloyMaterial _rimMaterial, CarTyreType _tyreType, int _size)
{
    if (!saveData)
        return;
    saveData->SetCurrentEquippedRim(_rimType);
    saveData->SetCurrentEquippedRimMaterial(_rimMaterial);
    saveData->SetCurrentEquippedTyre(_tyreType);
    saveData->SetCurrentEquippedRimSize(_size);
}

// Switches to a stock rim, naming the car type it comes from; the stored rim material, tyre and
// size are left as they are.
void Car::SetRimData(CarType _stockRimType)
{
    if (!saveData)
        return;
    saveData->SetCurrentEquippedRim(CarRimType::Stock);
    saveData->SetCurrentEquippedStockRim(_stockRimType);
}

// Any quality other than the two named here falls back to the LQ prefab.
const engine::AssetReference& Car::GetCarPrefab() const
{
    switch (QualityManager::DeviceQuality())
    {
    case GraphicalQuality::Medium:
        return prefabReferenceMQ;
    case GraphicalQuality::Flapship:
        return prefabReferenceHQ;
    default:
        return prefabReferenceLQ;
    }
}

// Lists the authored values only. The upgraded figures and the save record are absent because the
// Initialise methods rebuild them at run time.
void Car::Reflect(engine::Fields& _fields)
{
    _fields.Field("carType", carType);
    _fields.Field("category", category);
    _fields.Field("defaultColour", defaultColour);
    _fields.Field("isAI", isAI);
    _fields.Field("allowCustomColours", allowCustomColours);
    _fields.Field("baseCurrencyPurchasePrice", baseCurrencyPurchasePrice);
    _fields.Field("premiumCurrencyPurchasePrice", premiumCurrencyPurchasePrice);
    _fields.Field("baseMaxSpeed", baseMaxSpeed);
    _fields.Field("baseTier", baseTier);
    _fields.Field("baseNitroTime", baseNitroTime);
    _fields.Field("baseAcceleration", baseAcceleration);
    _fields.Field("basePower", basePower);
    _fields.Field("baseMass", baseMass);
    _fields.Field("perfectStartChance", perfectStartChance);
    _fields.Field("perfectShiftChance", perfectShiftChance);
    _fields.Field("nitroChance", nitroChance);
    _fields.Field("tier", tier);
    _fields.Field("menuSprite", menuSprite);
    _fields.Field("prefabReferenceHQ", prefabReferenceHQ);
    _fields.Field("prefabReferenceMQ", prefabReferenceMQ);
    _fields.Field("prefabReferenceLQ", prefabReferenceLQ);
}
