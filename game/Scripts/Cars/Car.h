#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/CarUpgradeData.h"

enum class CarRimType;
enum class CarAlloyMaterial;
enum class CarTyreType;
enum class UpgradePurchaseType;

// One purchasable car variant as the designer made it: identity, prices, base performance, the chances
// of a generated opponent driving it and its body per device quality. The upgraded figures are rebuilt
// at every start from the base figures and the stages fitted in its record.
class Car : public engine::DataAsset
{
public:
    ~Car() override;

    // Creates the record (keeping Rookie and Pro cars at their minimum stages) and resets the upgraded
    // figures.
    void InitialiseSaveData();
    // A record named with "Tutorial" for a lent car; the upgraded figures are the base figures.
    void InitialiseTutorialCarSaveData();
    // Applies every fitted stage of the six kinds from the car's tier table.
    void InitialiseUpgrades();
    // Applies one stage's changes; a stage the list does not have changes nothing.
    void InitialiseCarUpgrade(const std::vector<CarUpgradeLevel>& _levelList, int _stage);
    // Fits the next stage of a kind; the first two nitro stages also fill the tank (8, then 10 charges).
    void UpgradeCar(const std::vector<CarUpgradeLevel>& _levelList, UpgradePurchaseType _upgradeType);

    void SetRimData(CarRimType _rimType, CarAlloyMaterial _rimMaterial, CarTyreType _tyreType, int _size);
    // Fits the stock wheel of a car type.
    void SetRimData(CarType _stockRimType);

    // The body for the device quality: Medium, high for Flapship, low for anything else.
    const engine::AssetReference& GetCarPrefab() const;

    void Reflect(engine::Fields& _fields) override;

    CarType carType = CarType::Apex500;
    CarCategory category = CarCategory::Amateur;
    std::string defaultColour;
    bool isAI = false;
    bool allowCustomColours = true;
    int baseCurrencyPurchasePrice = 0;
    int premiumCurrencyPurchasePrice = 0;
    int baseMaxSpeed = 250;
    int baseTier = 200;
    int upgradedMaxSpeed = 0;
    int upgradedTierRating = 0;
    float baseNitroTime = 3.0f;
    float baseAcceleration = 100.0f;
    float basePower = 100.0f;
    float baseMass = 1100.0f;
    float perfectStartChance = 50.0f;
    float perfectShiftChance = 50.0f;
    float nitroChance = 10.0f;
    float upgradedAcceleration = 0.0f;
    float upgradedPower = 0.0f;
    float upgradedMass = 0.0f;
    float upgradedNitroTime = 0.0f;
    CarTiers tier = CarTiers::Tier1;
    // Made at start-up for every car the player can own; none for an opponent-only car.
    std::unique_ptr<CarData> saveData;
    std::string menuSprite;
    engine::AssetReference prefabReferenceHQ;
    engine::AssetReference prefabReferenceMQ;
    engine::AssetReference prefabReferenceLQ;

private:
    void ResetUpgradedStats();
    void ApplyFittedStages(const CarUpgradeData& _data, UpgradePurchaseType _kind, int _fitted);
};
