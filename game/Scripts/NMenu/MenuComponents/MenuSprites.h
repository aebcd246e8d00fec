#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Helpers/CurrencyType.h"

enum class RaceRewardType;

// The interface images several screens share, by sprite name. Built with the main menu's first layout;
// until then Instance is empty and early callers test for it.
class MenuSprites : public engine::Behaviour
{
public:
    static inline MenuSprites* Instance = nullptr;

    ~MenuSprites() override;

    std::string premiumCurrencySprite;
    std::string coinRewardSprite;
    std::string xpRewardSprite;
    std::string premiumCurrencyRewardSprite;
    std::string easySprite;
    std::string mediumSprite;
    std::string hardSprite;
    std::string normalUpgradeBorderSprite;
    std::string goldUpgradeBorderSprite;
    std::string goldNitroWireframeSprite;
    std::string videoIcon;
    std::string steeringWheelIcon;
    std::string blueFuel;
    std::string goldFuel;
    std::string selectedButtonSprite;
    std::string selectedButtonPressedSprite;
    std::string unselectedButtonSprite;
    std::string unselectedButtonPressedSprite;
    std::string t1TierBox;
    std::string t2TierBox;
    std::string blankUpgradePip;
    std::string nextUpgradePip;
    std::string upgradedUpgradePip;
    std::string engineIcon;
    std::string turboIcon;
    std::string intakeIcon;
    std::string nitroIcon;
    std::string bodyIcon;
    std::string transmissionIcon;
    std::string engineWireframe;
    std::string turboWireframe;
    std::string intakeWireframe;
    std::string nitroWireframe;
    std::string bodyWireframe;
    std::string transmissionWireframe;
    std::vector<std::string> stageSprites;
    // 15 icons for 16 car types: the two Toyoda cars share one.
    std::vector<std::string> carIcons;
    std::vector<std::string> tierSprites;

    void OnAwake();

    const std::string& GetCurrencySpriteForType(CurrencyType _type) const;
    const std::string& GetRewardSprite(RaceRewardType _type) const;
    // The first tier image when the list has none for that tier.
    const std::string& GetSpriteForTier(CarTiers _tier) const;
    const std::string& GetUpgradeIcon(UpgradePurchaseType _type) const;
    const std::string& GetUpgradeWireframe(UpgradePurchaseType _type) const;
    const std::string& GetCarIconFromType(CarType _type) const;
    // The index into carIcons for a car type.
    static int CarIconIndex(CarType _type);

    void Reflect(engine::Fields& _fields) override;

private:
    // A short designer list must not crash a screen: a missing entry reads as no sprite.
    static const std::string& At(const std::vector<std::string>& _list, int _index);
};
