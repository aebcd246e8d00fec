/*
 * Holds the menus' shared sprite names and picks one for a currency, reward, tier, upgrade or car.
 * Screens reach it through the static Instance, set on awake and cleared on destruction. The
 * getters return references into this component's own strings, with a fallback where a value has
 * no sprite of its own. Tier and car sprites sit in lists addressed by position, so the order of
 * those lists matters.
 */
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Races/RaceRewardType.h"

static engine::ComponentRegistration<MenuSprites> registration("MenuSprites");

MenuSprites::~MenuSprites()
{
    // Only the current instance clears the pointer; if a newer one has already awoken, destroying
    // the old one must not unset it.
    if (Instance == this)
        Instance = nullptr;
}

void MenuSprites::OnAwake()
{
    Instance = this;
}

const std::string& MenuSprites::GetCurrencySpriteForType(CurrencyType _type) const
{
    // Every currency except the premium one, fuel included, gets the coin sprite.
    return _type == CurrencyType::PremiumCurrency ? premiumCurrencySprite : coinRewardSprite;
}

const std::string& MenuSprites::GetRewardSprite(RaceRewardType _type) const
{
    // Only XP has its own sprite here; all other reward types show coins.
    return _type == RaceRewardType::XP ? xpRewardSprite : coinRewardSprite;
}

const std::string& MenuSprites::GetSpriteForTier(CarTiers _tier) const
{
    // The enum's numeric value is the list position, so tierSprites must follow the order of
    // CarTiers.
    const int index = static_cast<int>(_tier);
    if (index >= 0 && index < static_cast<int>(tierSprites.size()))
        return tierSprites[static_cast<std::size_t>(index)];
    // A tier outside the list shows the first sprite, or an empty name when the list itself is
    // empty.
    return At(tierSprites, 0);
}

const std::string& MenuSprites::GetUpgradeIcon(UpgradePurchaseType _type) const
{
    switch (_type)
    {
    case UpgradePurchaseType::Turbo:
        return turboIcon;
    case UpgradePurchaseType::Intake:
        return intakeIcon;
    case UpgradePurchaseType::Nitro:
        return nitroIcon;
    case UpgradePurchaseType::Body:
        return bodyIcon;
    case UpgradePurchaseType::Transmission:
        return transmissionIcon;
    // Engine shares the default, so an upgrade type added without a case shows the engine icon.
    default:
        return engineIcon;
    }
}

const std::string& MenuSprites::GetUpgradeWireframe(UpgradePurchaseType _type) const
{
    // The same mapping as GetUpgradeIcon; a new upgrade type needs a case in both, or its icon and
    // wireframe will not match.
    switch (_type)
    {
    case UpgradePurchaseType::Turbo:
        return turboWireframe;
    case UpgradePurchaseType::Intake:
        return intakeWireframe;
    case UpgradePurchaseType::Nitro:
        return nitroWireframe;
    case UpgradePurchaseType::Body:
        return bodyWireframe;
    case UpgradePurchaseType::Transmission:
        return transmissionWireframe;
    default:
        return engineWireframe;
    }
}

// Gives a car type's position in carIcons. The positions are written out instead of taken from the
// enum's values, so reordering the enum does not move the icons.
int MenuSprites::CarIconIndex(CarType _type)
{
    switch (_type)
    {
    case CarType::Apex500:
        return 0;
    case CarType::VolkwagenotWolf:
        return 1;
    case CarType::LumenSenara:
        return 2;
    case CarType::SuidenCRX:
        return 3;
    case CarType::TinyDodgem:
        return 4;
    // Two types share one icon, so the sixteen cases use fifteen positions, 0 to 14.
    case CarType::ToyodaSuper:
    case CarType::ToyodaGTX:
        return 5;
    case CarType::BWMM2:
        return 6;
    case CarType::CarellaNew:
        return 7;
    case CarType::MimiraR7X:
        return 8;
    case CarType::Nysan53Z:
        return 9;
    case CarType::TaurusElgante:
        return 10;
    case CarType::MercedasCAL:
        return 11;
    case CarType::PosheGT:
        return 12;
    case CarType::LagazziChirlo:
        return 13;
    case CarType::KohenzigAgro:
        return 14;
    }
    // Reached only by a value with no case, which then shows the first icon.
    return 0;
}

const std::string& MenuSprites::GetCarIconFromType(CarType _type) const
{
    // If carIcons is shorter than the position needs, the result is an empty name, not the first
    // icon as with tiers.
    return At(carIcons, CarIconIndex(_type));
}

const std::string& MenuSprites::At(const std::vector<std::string>& _list, int _index)
{
    // Static because a reference to it is returned; a local string would be gone by the time the
    // caller read it.
    static const std::string none;
    if (_index < 0 || _index >= static_cast<int>(_list.size()))
        return none;
    return _list[static_cast<std::size_t>(_index)];
}

void MenuSprites::Reflect(engine::Fields& _fields)
{
    _fields.Field("premiumCurrencySprite", premiumCurrencySprite);
    _fields.Field("coinRewardSprite", coinRewardSprite);
    _fields.Field("xpRewardSprite", xpRewardSprite);
    _fields.Field("premiumCurrencyRewardSprite", premiumCurrencyRewardSprite);
    _fields.Field("easySprite", easySprite);
    _fields.Field("mediumSprite", mediumSprite);
    _fields.Field("hardSprite", hardSprite);
    _fields.Field("normalUpgradeBorderSprite", normalUpgradeBorderSprite);
    _fields.Field("goldUpgradeBorderSprite", goldUpgradeBorderSprite);
    _fields.Field("goldNitroWireframeSprite", goldNitroWireframeSprite);
    _fields.Field("videoIcon", videoIcon);
    _fields.Field("steeringWheelIcon", steeringWheelIcon);
    _fields.Field("blueFuel", blueFuel);
    _fields.Field("goldFuel", goldFuel);
    _fields.Field("selectedButtonSprite", selectedButtonSprite);
    _fields.Field("selectedButtonPressedSprite", selectedButtonPressedSprite);
    _fields.Field("unselectedButtonSprite", unselectedButtonSprite);
    _fields.Field("unselectedButtonPressedSprite", unselectedButtonPressedSprite);
    _fields.Field("t1TierBox", t1TierBox);
    _fields.Field("t2TierBox", t2TierBox);
    _fields.Field("blankUpgradePip", blankUpgradePip);
    _fields.Field("nextUpgradePip", nextUpgradePip);
    _fields.Field("upgradedUpgradePip", upgradedUpgradePip);
    _fields.Field("engineIcon", engineIcon);
    _fields.Field("turboIcon", turboIcon);
    _fields.Field("intakeIcon", intakeIcon);
    _fields.Field("nitroIcon", nitroIcon);
    _fields.Field("bodyIcon", bodyIcon);
    _fields.Field("transmissionIcon", transmissionIcon);
    _fields.Field("engineWireframe", engineWireframe);
    _fields.Field("turboWireframe", turboWireframe);
    _fields.Field("intakeWireframe", intakeWireframe);
    _fields.Field("nitroWireframe", nitroWireframe);
    _fields.Field("bodyWireframe", bodyWireframe);
    _fields.Field("transmissionWireframe", transmissionWireframe);
    _fields.Field("stageSprites", stageSprites);
    // Entries must be in the order CarIconIndex gives: position 5 serves both Toyoda types, and
    // the last used is 14.
    _fields.Field("carIcons", carIcons);
    _fields.Field("tierSprites", tierSprites);
}
