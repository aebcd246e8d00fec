#pragma once
#include <vector>

#include "engine/reflect/DataAsset.h"

enum class UpgradePurchaseType;

// The stage table of one group of tiers: entry i of a list is stage i of that upgrade kind.
class CarUpgradeData : public engine::DataAsset
{
public:
    struct CarUpgradeLevel
    {
        CarUpgradeLevel() = default;
        CarUpgradeLevel(int _basePrice, int _premiumPrice, int _topSpeedChange, float _accelerationChange,
                        float _powerChange, float _nitroTimeChange, float _massChange, int _tierChange);

        int baseCurrencyPrice = 0;
        int premiumCurrencyPrice = 0;
        int topSpeedChange = 0;
        int tierChange = 0;
        float accelerationChange = 0.0f;
        float powerChange = 0.0f;
        // Taken off the car's mass: the one figure a stage lowers.
        float massChange = 0.0f;
        float nitroTimeChange = 0.0f;

        void Reflect(engine::Fields& _fields);
    };

    // Turbo, Intake, Nitro, Body and Transmission have their own lists; everything else is the engine list.
    const std::vector<CarUpgradeLevel>& GetUpgradeListFromType(UpgradePurchaseType _upgradeType) const;

    void Reflect(engine::Fields& _fields) override;

    std::vector<CarUpgradeLevel> engineUpgradeTierAdditionAmounts;
    std::vector<CarUpgradeLevel> turboUpgradeTierAdditionAmounts;
    std::vector<CarUpgradeLevel> intakeUpgradeTierAdditionAmounts;
    std::vector<CarUpgradeLevel> nitroUpgradeTierAdditionAmounts;
    std::vector<CarUpgradeLevel> bodyUpgradeTierAdditionAmounts;
    std::vector<CarUpgradeLevel> transmissionUpgradeTierAdditionAmounts;
};

using CarUpgradeLevel = CarUpgradeData::CarUpgradeLevel;
