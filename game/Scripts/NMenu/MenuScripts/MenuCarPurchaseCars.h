#pragma once
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/IMenu.h"

class CarPurchaseMenuRefs;

// The car dealership. Only what the screen framework needs of it so far: its layout is built on the first
// show and shown; the screen's own content comes with the screen.
class MenuCarPurchaseCars : public IMenu
{
public:
    engine::AssetReference menuPrefab;
    CarPurchaseMenuRefs* referenceScript = nullptr;

    void Show(bool _animate) override;
    void Reflect(engine::Fields& _fields) override;

private:
    void ContinueShow(bool _animate);
};
