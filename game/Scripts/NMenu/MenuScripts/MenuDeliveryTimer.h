#pragma once
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/NMenu/IMenu.h"

class DeliveryTimerRefs;

// The upgrade delivery popup. Only what the screen framework needs of it so far: its layout is built on the
// first show and shown; the screen's own content comes with the screen.
class MenuDeliveryTimer : public IMenu
{
public:
    engine::AssetReference menuPrefab;
    DeliveryTimerRefs* referenceScript = nullptr;

    // Shown for one car's pending upgrade; not stacked.
    void Show(UpgradePurchaseType _upgradeType, CarType _carType);
    UpgradePurchaseType upgradeType{};
    CarType carType{};

    using IMenu::Show;
    void Show(bool _animate) override;
    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
};
