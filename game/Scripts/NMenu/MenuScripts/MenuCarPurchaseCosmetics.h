#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarTyreData.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/StockWheelsData.h"
#include "game/Scripts/NMenu/IMenu.h"

class Car;
class CarController;
class CustomiseMenuRefs;
class PaintPurchaseOption;
class PurchaseOption;
class RimPurchaseOption;
class TyrePurchaseOption;

// The customise screen of the current car, over the garage car that previews every choice: paints,
// aftermarket rims in three sizes, the factory rims of owned Amateur cars, and tyres. Buying unlocks an
// item for every car and fits it at once; fitting what is unlocked is free and for this car only.
// Paint is for Amateur cars; tyres and rim sizes need an aftermarket rim.
class MenuCarPurchaseCosmetics : public IMenu
{
public:
    enum class CosmeticTypes
    {
        Paint = 0,
        Rims = 1,
        StockRims = 2,
        Tyres = 3,
        // No tiles exist for wraps.
        Wraps = 4
    };

    engine::AssetReference menuPrefab;
    CustomiseMenuRefs* referenceScript = nullptr;
    // Tile templates, copied once per catalogue entry; the rim template serves stock rims too.
    PaintPurchaseOption* paintPurchaseOptionPrefab = nullptr;
    RimPurchaseOption* rimPurchaseOptionPrefab = nullptr;
    TyrePurchaseOption* tyrePurchaseOptionPrefab = nullptr;
    // Tile i of a list shows catalogue entry i.
    std::map<CosmeticTypes, std::vector<PurchaseOption*>> cosmeticOptionsDictionary;
    // Kept between showings.
    int currentSelectedPaintIndex = 0;
    // 0 small, 1 medium, 2 large.
    int currentSelectedRimSize = 0;
    std::vector<CarWheelsData::RimData> rimsList;
    std::vector<StockWheelsData::StockRimData> stockRimsList;
    std::vector<CarTyreData::TyreData> tyreList;
    // What the equip button does for the tile on display; replaced with every selection.
    std::function<void()> equipButtonOnClick;

    void Show(bool _animate) override;
    void Hide() override;

    void SetUpMenuForPaint();
    void SetUpMenuForRims();
    void SetUpMenuForStockRims();
    void SetUpMenuForTyres();
    void UpdatePaintOptions(const std::vector<CarPaints::PaintData>& _paintsList);
    void UpdateRimOptions();
    void UpdateStockRimOptions();
    void UpdateTyreOptions();
    void PaintPurchaseOptionPurchaseOnClick(PaintPurchaseOption* _option, bool _usedCoins, int _id);
    void PaintOptionEquipOnClick(const std::vector<CarPaints::PaintData>& _paintsList,
                                 PaintPurchaseOption* _option);
    void PurchaseRim(bool _usedCoins, int _rimIndex);
    void PurchaseTyre(TyrePurchaseOption* _option, bool _usedCoins, int _tyreIndex);
    void SetCarWheelsSize(int _size, bool _save);
    void ResetCarColourToEquipped();
    void ClearAllPurchaseOptions();
    void ShowPaintPopup();
    void ShowStockRimsPopup();
    engine::Coroutine DelayedScrollUpdate(float _normalisedPos);

    void PaintOnClick();
    void RimsOnClick();
    void TyresOnClick();
    void StockRimsOnClick();
    void AMRimsOnClick();
    void RimSizeOnClick(int _size);
    void MainBackOnClick();
    void RimsBackOnClick();
    void SingleBackOnClick();
    void PaintOKOnClick();
    void StockRimsOKOnClick();

    // The select handlers of the tiles: tile _index of its list.
    void PaintOptionSelected(int _index);
    void RimOptionSelected(int _index);
    void StockRimOptionSelected(int _index);
    void TyreOptionSelected(int _index);

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLayoutBuilt();
    void ContinueShow(bool _animate);
    void SpawnTiles();
    // Every tile hidden but the list's own, which are shown.
    void ShowOnlyList(CosmeticTypes _type);
    void BeginListSetUp(bool _wheelsCamera, bool _sizeButtons);
    void BeginSelection();
    void ShowPurchaseButtons(bool _shown);
    void SetEquipAction(bool _shown, std::function<void()> _action);
    // The fitted wheels on the garage car: aftermarket with their size and tyre, or a car's stock ones.
    void ShowFittedWheels();
    void PreviewColour(const std::string& _hex);
    void DismissBadge(engine::GameObject* _badge, bool& _dismissed);
    void UpdateTopBar();
    static void PlayButton();

    template <class T> T* Tile(CosmeticTypes _type, int _index) const;
    static Car* CurrentCar();
    static CarController* GarageCar();
    static const std::vector<CarPaints::PaintData>* Paints();
    static CarPaints::PaintData* PaintOfColour(const std::string& _hex);
};
