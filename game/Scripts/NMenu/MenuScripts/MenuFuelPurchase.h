#pragma once
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class FuelPurchaseRefs;

// The fuel menu: one unit for a rewarded advert, a one-time gift of 10 and 10 units for 20 gold.
class MenuFuelPurchase : public IMenu
{
public:
    static constexpr int giftUnits = 10;
    static constexpr int paidUnits = 10;
    static constexpr int paidGold = 20;
    static constexpr int fullTank = 10;

    engine::AssetReference menuPrefab;
    FuelPurchaseRefs* referenceScript = nullptr;

    void Show(bool _animate) override;

    void WatchAdOnClick();
    void FreeOnClick();
    void PayOnClick();
    void CloseOnClick();

    void Reflect(engine::Fields& _fields) override;

private:
    void BindButtons();
    void ContinueShow(bool _animate);
    void RefreshButtons();
};
