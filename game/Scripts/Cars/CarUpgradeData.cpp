/*
 * Holds the price and stat changes of each upgrade stage and picks the stage list for a given
 * upgrade kind. The lists are filled through Reflect or by direct assignment, and callers read
 * them through GetUpgradeListFromType, indexing by stage.
 */
#include "game/Scripts/Cars/CarUpgradeData.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"

namespace
{
engine::DataAssetRegistration<CarUpgradeData> registration("CarUpgradeData");
}

// The argument order differs from the field order: nitro time comes before mass, and the tier
// change comes last. The last three floats, power, nitro time and mass, convert to one another
// silently, so swapped arguments would compile and give a stage the wrong figures.
CarUpgradeData::CarUpgradeLevel::CarUpgradeLevel(int _basePrice, int _premiumPrice, int _topSpeedChange,
                                                 float _accelerationChange, float _powerChange,
                                                 float _nitroTimeChange, float _massChange, int _tierChange)
    : baseCurrencyPrice(_basePrice), premiumCurrencyPrice(_premiumPrice), topSpeedChange(_topSpeedChange),
      tierChange(_tierChange), accelerationChange(_accelerationChange), powerChange(_powerChange),
      massChange(_massChange), nitroTimeChange(_nitroTimeChange)
{
}

void CarUpgradeData::CarUpgradeLevel::Reflect(engine::Fields& _fields)
{
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
    _fields.Field("topSpeedChange", topSpeedChange);
    _fields.Field("tierChange", tierChange);
    _fields.Field("accelerationChange", accelerationChange);
    _fields.Field("powerChange", powerChange);
    _fields.Field("massChange", massChange);
    _fields.Field("nitroTimeChange", nitroTimeChange);
}

// The return type is written before the class scope is entered, so it relies on the
// CarUpgradeLevel alias at the end of the header. The result refers to the asset's own list and is
// valid only as long as the asset; the list may be empty, so check its size before indexing.
const std::vector<CarUpgradeLevel>&
CarUpgradeData::GetUpgradeListFromType(UpgradePurchaseType _upgradeType) const
{
    switch (_upgradeType)
    {
    case UpgradePurchaseType::Turbo:
        return turboUpgradeTierAdditionAmounts;
    case UpgradePurchaseType::Intake:
        return intakeUpgradeTierAdditionAmounts;
    case UpgradePurchaseType::Nitro:
        return nitroUpgradeTierAdditionAmounts;
    case UpgradePurchaseType::Body:
        return bodyUpgradeTierAdditionAmounts;
    case UpgradePurchaseType::Transmission:
        return transmissionUpgradeTierAdditionAmounts;
    // Any kind without a case above lands here, so a newly added kind would quietly use the
    // engine's prices and gains until it gets its own case.
    default:
        return engineUpgradeTierAdditionAmounts;
    }
}

void CarUpgradeData::Reflect(engine::Fields& _fields)
{
    // A list added to the class needs a line here as well as a case in GetUpgradeListFromType, or
    // it stays empty when the asset is filled by reflection.
    _fields.Field("engineUpgradeTierAdditionAmounts", engineUpgradeTierAdditionAmounts);
    _fields.Field("turboUpgradeTierAdditionAmounts", turboUpgradeTierAdditionAmounts);
    _fields.Field("intakeUpgradeTierAdditionAmounts", intakeUpgradeTierAdditionAmounts);
    _fields.Field("nitroUpgradeTierAdditionAmounts", nitroUpgradeTierAdditionAmounts);
    _fields.Field("bodyUpgradeTierAdditionAmounts", bodyUpgradeTierAdditionAmounts);
    _fields.Field("transmissionUpgradeTierAdditionAmounts", transmissionUpgradeTierAdditionAmounts);
}
