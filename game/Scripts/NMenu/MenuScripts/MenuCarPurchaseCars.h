#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/NMenu/IMenu.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine
class Car;
class CarPurchaseMenuRefs;
class CarPurchaseOption;
class CarPurchaseUI;
class TestDriveRaceEvent;

// The car dealership over the garage scene: the five tiers' cars as tiles, the chosen car standing as a
// model at the spawn point with its stats, bought with coins or gems, equipped, or taken for a test
// drive. Tier 1 cars also come in Rookie and Pro versions.
class MenuCarPurchaseCars : public IMenu
{
public:
    struct LoadedCars
    {
        CarType type{};
        CarCategory category = CarCategory::Amateur;
        Car* car = nullptr;
        // Empty until the model has arrived.
        engine::GameObject* loadedCar = nullptr;
        // Becomes the display car once the whole pool has loaded.
        bool instaShowCar = false;
    };

    engine::AssetReference menuPrefab;
    CarPurchaseMenuRefs* referenceScript = nullptr;
    std::map<CarTiers, std::vector<CarPurchaseOption*>> carPurchaseOptionsDictionary;
    // The screen's own stats section, set in the scene.
    CarPurchaseUI* carPurchaseUIElements = nullptr;
    std::unique_ptr<TestDriveRaceEvent> testDriveEvent;
    engine::Transform* carSpawnPoint = nullptr;
    std::vector<LoadedCars> carsPool;
    bool loadedCars = false;

    std::function<void()> equipButtonOnClick;
    std::function<void()> testDriveButtonOnClick;
    std::function<void()> amateurButtonOnClick;
    std::function<void()> rookieButtonOnClick;
    std::function<void()> proButtonOnClick;

    MenuCarPurchaseCars();
    ~MenuCarPurchaseCars() override;

    void Show(bool _animate) override;
    void Hide() override;
    void OnBackButtonPressed() override;

    // Also the tutorial's step into the tier-1 cars.
    void Tier1OnClick();
    void Tier2OnClick() { TierOnClick(CarTiers::Tier2); }
    void Tier3OnClick() { TierOnClick(CarTiers::Tier3); }
    void Tier4OnClick() { TierOnClick(CarTiers::Tier4); }
    void Tier5OnClick() { TierOnClick(CarTiers::Tier5); }
    void AmateurCategoryOnClick();
    void RookieCategoryOnClick();
    void ProCategoryOnClick();
    void TestDriveOnClick();
    void BackOnClick();
    void BackToTiersOnClick();

    void SetMenuUpForTier(CarTiers _tier);
    void LoadCar(CarPurchaseOption* _carOption, CarTiers _tier);
    void PurchaseCar(Car* _car, bool _usedCoins);
    void SpawnCar(Car* _carToSpawn);

    void Reflect(engine::Fields& _fields) override;

private:
    void OnLoad();
    void ContinueShow(bool _animate);
    void TierOnClick(CarTiers _tier);
    void SpawnPurchasableItems(CarTiers _tier, const std::vector<Car*>& _carsList);
    void ClearPurchaseOptions();
    void ClearAllPurchaseOptions();
    void PressTile(CarPurchaseOption* _tile);
    engine::Coroutine CarClicked(CarPurchaseOption* _carOption, CarTiers _tier);
    void SetAmaRookProButtons(CarCategory _category);
    void SetClassSelected(Car* _car, CarPurchaseOption* _cachedOptionForListener);
    void TestDriveOnClick(Car* _car);
    void LoadEntireTier(CarTiers _tier);
    void LoadSpecificCar(Car* _carData);
    void CheckCanShowCar();
    void CheckUnloadIrrelevantCars();
    void OnPurchased(bool _success, bool _usedCoins);
    void RefreshTestDriveSign();
    Car* FindInTier(CarTiers _tier, CarCategory _category, CarType _type) const;

    // The car the tiles' purchase buttons sell right now.
    CarPurchaseOption* shownOption = nullptr;
    CarTiers shownTier = CarTiers::Tier1;
};
