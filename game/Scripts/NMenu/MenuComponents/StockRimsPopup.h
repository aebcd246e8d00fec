#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarType.h"

class StockRimsPopupRefs;

// Offers the car a stock rim belongs to, for coins: a car's factory rims fit other cars only once that
// car is owned. Not a stacked screen.
class StockRimsPopup : public engine::Behaviour
{
public:
    engine::AssetReference menuPrefab;
    StockRimsPopupRefs* referenceScript = nullptr;
    int carPrice = 0;

    // For the Amateur car of that type; _onPurchaseAction runs once it is bought.
    void ShowStockRimsPopup(CarType _carToDisplay, std::function<void()> _onPurchaseAction);
    void ClosePopup();

    void Reflect(engine::Fields& _fields) override;

private:
    void Display(CarType _carToDisplay, std::function<void()> _onPurchaseAction);

    bool building = false;
};
