#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/Cars/CarCategory.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/CarTyreType.h"

namespace engine
{
class Transform;
}
class Car;
class CarController;
class CarData;
class CarPaints;
class CarTyreData;
class CarUpgradeData;
class CarWheelsData;
class GlobalCarData;
class StockWheelsData;

// The roster of the player's cars by tier and class, the current car, the catalogue assets every
// cosmetic and information screen reads, and the car shown in the garage.
class CarsManager : public engine::Behaviour
{
public:
    struct WheelMaterial
    {
        CarTyreType tyreType = CarTyreType::Base;
        engine::AssetReference asset;
        void Reflect(engine::Fields& _fields);
    };
    struct CarWheel
    {
        CarRimType rimType = CarRimType::Stock;
        engine::AssetReference asset;
        void Reflect(engine::Fields& _fields);
    };

    static constexpr const char* PlayableCarsPath = "Cars/PlayerCarsData";

    // Set by OnAwake, cleared when the component goes.
    static CarsManager* Instance;

    // Start-up: loads the resource folders, creates every record, rebuilds the upgraded figures and
    // chooses the current car from the saved selection.
    void OnAwake();

    // The record of the current car; null while there is none.
    CarData* CurrentCarData() const;

    // Makes a bought car the current one and saves the selection; a car not bought is refused.
    void EquipCar(Car* _car);
    // The roster's own car of the same tier, class and type as the given one.
    Car* GetCarInDictionary(const Car* _car) const;
    // The first car of that type and class, tiers searched in order; null when there is none.
    Car* FindCarFromType(CarType _carType, CarCategory _category) const;
    static CarTiers GetCarTierFromType(CarType _carType);
    // Tier1's table, or the shared table of tiers 2 to 5.
    CarUpgradeData* GetCarUpgradeData(CarTiers _tier) const;
    // Null when the catalogue has no such wheel.
    const engine::AssetReference* GetCarWheelFromType(CarRimType _rimType) const;
    const engine::AssetReference* GetStockWheelFromType(CarType _carType) const;

    // Shows the current car in the garage under _parent; _onComplete runs once it stands there.
    void SpawnMenuCar(engine::Transform* _parent, std::function<void()> _onComplete);
    // Removes the garage car, its spawned wheels first, giving every asset back.
    void DestroyMenuCar();

    void Reflect(engine::Fields& _fields) override;

    // Every (tier, class) pair has a list, even when it stays empty.
    std::map<CarTiers, std::map<CarCategory, std::vector<Car*>>> userPlayableCars;
    std::vector<WheelMaterial> tyreMats;
    std::vector<CarWheel> carWheels;
    CarUpgradeData* globalCarUpgradeData = nullptr;
    CarUpgradeData* globalCarUpgradeDataT2 = nullptr;
    CarPaints* globalCarPaints = nullptr;
    CarWheelsData* globalCarWheelsData = nullptr;
    StockWheelsData* globalStockWheelsData = nullptr;
    CarTyreData* globalCarTyreData = nullptr;
    GlobalCarData* globalCarData = nullptr;

    // Null while the tutorial is at FreeTextProgressed or earlier.
    Car* playerCurrentCar = nullptr;
    // The race-car component of the garage car; turns null by itself when that car is destroyed.
    engine::Handle<CarController> spawnedMenuCar;

protected:
    void OnDestroy() override;

private:
    void ShowCurrentCarInTopBar() const;
    void LoadFolder(const char* _folder, CarTiers _tier, CarCategory _category);
    void InitialiseRoster();
    void OnMenuCarArrived(engine::GameObject* _instance, int _request, engine::Transform* _parent,
                          const std::function<void()>& _onComplete);

    // Counts garage-car requests, so a car that arrives after a newer request is given back, not shown.
    int menuCarRequest = 0;
};
