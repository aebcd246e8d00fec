/*
 * Builds the player's car roster from resource folders, picks the current car from the saved
 * selection and shows it in the garage. OnAwake has to run first, since it fills the map that the
 * lookups search. EquipCar writes the selection to SaveData and moves playerCurrentCar, which
 * SpawnMenuCar then reads. Garage cars arrive through a callback, so each request takes a number
 * from menuCarRequest and an arrival is kept only while its number is still the latest.
 */
#include "game/Scripts/Cars/CarsManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarTyreData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Cars/StockWheelsData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"

CarsManager* CarsManager::Instance = nullptr;

namespace
{
engine::ComponentRegistration<CarsManager> registration("CarsManager");

// Clears the static pointer on an engine reset, so it does not outlive the component it pointed
// to. The comma expression is there only to run AddResetHook during static initialisation.
[[maybe_unused]] const bool resetHooked =
    (engine::Engine::AddResetHook([] { CarsManager::Instance = nullptr; }), true);

constexpr std::array<CarTiers, 5> tiers{CarTiers::Tier1, CarTiers::Tier2, CarTiers::Tier3, CarTiers::Tier4,
                                        CarTiers::Tier5};
constexpr std::array<CarCategory, 3> categories{CarCategory::Amateur, CarCategory::Rookie, CarCategory::Pro};

struct RosterFolder
{
    const char* folder;
    CarTiers tier;
    CarCategory category;
};

// Tiers 1 and 2 have a folder for each class, while tiers 3 to 5 have a single folder whose cars
// are filed under Amateur. That gives 9 rows for 15 tier and class pairs; the other six lists stay
// empty.
constexpr std::array<RosterFolder, 9> rosterFolders{{
    {"Cars/PlayerCarsData/Tier1/Amateur", CarTiers::Tier1, CarCategory::Amateur},
    {"Cars/PlayerCarsData/Tier1/Rookie", CarTiers::Tier1, CarCategory::Rookie},
    {"Cars/PlayerCarsData/Tier1/Pro", CarTiers::Tier1, CarCategory::Pro},
    {"Cars/PlayerCarsData/Tier2/Amateur", CarTiers::Tier2, CarCategory::Amateur},
    {"Cars/PlayerCarsData/Tier2/Rookie", CarTiers::Tier2, CarCategory::Rookie},
    {"Cars/PlayerCarsData/Tier2/Pro", CarTiers::Tier2, CarCategory::Pro},
    {"Cars/PlayerCarsData/Tier3", CarTiers::Tier3, CarCategory::Amateur},
    {"Cars/PlayerCarsData/Tier4", CarTiers::Tier4, CarCategory::Amateur},
    {"Cars/PlayerCarsData/Tier5", CarTiers::Tier5, CarCategory::Amateur},
}};
} // namespace

void CarsManager::WheelMaterial::Reflect(engine::Fields& _fields)
{
    _fields.Field("tyreType", tyreType);
    _fields.Field("asset", asset);
}

void CarsManager::CarWheel::Reflect(engine::Fields& _fields)
{
    _fields.Field("rimType", rimType);
    _fields.Field("asset", asset);
}

// The order matters: the lists are created, Instance is set, the folders are loaded, and only then
// are records made and the current car chosen from the filled lists. Clearing first keeps a second
// call from adding each car twice.
void CarsManager::OnAwake()
{
    userPlayableCars.clear();
    for (CarTiers tier : tiers)
        for (CarCategory category : categories)
            userPlayableCars[tier][category];
    Instance = this;
    for (const RosterFolder& folder : rosterFolders)
        LoadFolder(folder.folder, folder.tier, folder.category);
    InitialiseRoster();
}

void CarsManager::OnDestroy()
{
    // Another manager may have taken over Instance by now; only the one it points to may clear it.
    if (Instance == this)
        Instance = nullptr;
}

void CarsManager::LoadFolder(const char* _folder, CarTiers _tier, CarCategory _category)
{
    std::vector<Car*>& list = userPlayableCars[_tier][_category];
    for (Car* car : engine::Resources::LoadAll<Car>(_folder))
        list.push_back(car);
}

void CarsManager::InitialiseRoster()
{
    playerCurrentCar = nullptr;
    for (auto& [tier, byCategory] : userPlayableCars)
        for (auto& [category, cars] : byCategory)
            for (Car* car : cars)
            {
                // Every car gets its record, not just the current one, because ownership checks
                // such as the one in EquipCar read the saveData of whichever car they are given.
                // The record is made before the upgrades are set up.
                car->InitialiseSaveData();
                car->InitialiseUpgrades();
            }

    // While the tutorial is this early there is no current car, and that is not reported as an
    // error. The test depends on the numeric order of the TutorialStep values.
    if (TutorialManager::CurrentTutorialStep <= TutorialStep::FreeTextProgressed)
        return;

    // The saved ints are cast to enums and looked up with find rather than operator[], so a value
    // the map does not hold adds no empty entry. It leaves playerCurrentCar null and ends in the
    // error below.
    CarType savedType = static_cast<CarType>(SaveData::CurrentCarType());
    auto byTier = userPlayableCars.find(static_cast<CarTiers>(SaveData::CurrentCarTier()));
    if (byTier != userPlayableCars.end())
    {
        auto byCategory =
            byTier->second.find(static_cast<CarCategory>(SaveData::CurrentSelectedCarCategory()));
        if (byCategory != byTier->second.end())
            for (Car* car : byCategory->second)
                if (car->carType == savedType)
                {
                    playerCurrentCar = car;
                    break;
                }
    }
    if (!playerCurrentCar)
    {
        engine::Debug::LogError("PlayerCarNull");
        return;
    }
    // The selected car has to count as bought, otherwise EquipCar would refuse the very car the
    // player is already using.
    if (playerCurrentCar->saveData && !playerCurrentCar->saveData->IsBought())
        playerCurrentCar->saveData->SetIsBought(true);
}

CarData* CarsManager::CurrentCarData() const
{
    return playerCurrentCar ? playerCurrentCar->saveData.get() : nullptr;
}

// All checks come before the first write, so a refused car leaves both the saved selection and
// playerCurrentCar as they were.
void CarsManager::EquipCar(Car* _car)
{
    if (!_car || !_car->saveData || !_car->saveData->IsBought())
    {
        engine::Debug::LogError("CarEquipError: Trying to equip a car that's locked");
        return;
    }
    SaveData::SetCurrentCarTier(static_cast<int>(_car->tier));
    SaveData::SetCurrentCarType(static_cast<int>(_car->carType));
    // A missing catalogue or entry does not stop the equip: it logs a warning, and only the maker
    // and model texts are not written.
    const GlobalCarData::Data* names = globalCarData ? globalCarData->GetDataForId(_car->carType) : nullptr;
    if (names)
    {
        SaveData::SetCurrentCarManufacturer(names->carManufacturer);
        SaveData::SetCurrentSelectedCarName(names->carModel);
    }
    else
        engine::Debug::LogWarning("CarsManager:: no maker and model for " +
                                  std::string(engine::EnumToString(_car->carType)));
    SaveData::SetCurrentSelectedCarCategory(static_cast<int>(_car->category));
    // The caller's pointer is used only for its tier, class and type. What is kept is the roster's
    // own object, or null if the roster has no such car.
    playerCurrentCar = GetCarInDictionary(_car);
    ShowCurrentCarInTopBar();
}

void CarsManager::ShowCurrentCarInTopBar() const
{
    // The bar shows nothing of a car until its layout is built; its first show reads the current car.
    if (MenuManager::Instance && MenuManager::Instance->topInfoBar)
        MenuManager::Instance->topInfoBar->UpdateCar(playerCurrentCar);
}

Car* CarsManager::GetCarInDictionary(const Car* _car) const
{
    if (!_car)
        return nullptr;
    auto byTier = userPlayableCars.find(_car->tier);
    if (byTier == userPlayableCars.end())
        return nullptr;
    auto byCategory = byTier->second.find(_car->category);
    if (byCategory == byTier->second.end())
        return nullptr;
    for (Car* car : byCategory->second)
        if (car->carType == _car->carType)
            return car;
    return nullptr;
}

// The outer map is ordered by tier, so a type filed under two tiers yields the car from the lower
// one.
Car* CarsManager::FindCarFromType(CarType _carType, CarCategory _category) const
{
    for (const auto& [tier, byCategory] : userPlayableCars)
    {
        auto cars = byCategory.find(_category);
        if (cars == byCategory.end())
            continue;
        for (Car* car : cars->second)
            if (car->carType == _carType)
                return car;
    }
    return nullptr;
}

// A type without a case here counts as Tier1, so a new car of a higher tier needs its own line.
// The answer comes from this switch alone and does not consult the roster.
CarTiers CarsManager::GetCarTierFromType(CarType _carType)
{
    switch (_carType)
    {
    case CarType::BWMM2:
    case CarType::CarellaNew:
    case CarType::MimiraR7X:
    case CarType::Nysan53Z:
    case CarType::TaurusElgante:
    case CarType::ToyodaGTX:
        return CarTiers::Tier2;
    case CarType::MercedasCAL:
        return CarTiers::Tier3;
    case CarType::PosheGT:
        return CarTiers::Tier4;
    case CarType::LagazziChirlo:
    case CarType::KohenzigAgro:
        return CarTiers::Tier5;
    default:
        return CarTiers::Tier1;
    }
}

CarUpgradeData* CarsManager::GetCarUpgradeData(CarTiers _tier) const
{
    switch (_tier)
    {
    case CarTiers::Tier2:
    case CarTiers::Tier3:
    case CarTiers::Tier4:
    case CarTiers::Tier5:
        return globalCarUpgradeDataT2;
    default:
        return globalCarUpgradeData;
    }
}

// The result points into carWheels, so it must not be kept across a change to that vector. With
// duplicate rim types the first entry wins.
const engine::AssetReference* CarsManager::GetCarWheelFromType(CarRimType _rimType) const
{
    for (const CarWheel& wheel : carWheels)
        if (wheel.rimType == _rimType)
            return &wheel.asset;
    return nullptr;
}

const engine::AssetReference* CarsManager::GetStockWheelFromType(CarType _carType) const
{
    if (!globalStockWheelsData)
        return nullptr;
    for (const StockWheelsData::StockRimData& stock : globalStockWheelsData->globalStockWheelsList)
        if (stock.type == _carType)
            return &stock.wheelPrefab;
    return nullptr;
}

// Does nothing at the TutorialRaceDone step, without a current car, or when the same type and
// class already stands in the garage. _onComplete runs only after a newly loaded car has been
// placed, so a caller cannot count on it after these early returns.
void CarsManager::SpawnMenuCar(engine::Transform* _parent, std::function<void()> _onComplete)
{
    if (TutorialManager::CurrentTutorialStep == TutorialStep::TutorialRaceDone)
        return;
    if (!playerCurrentCar)
    {
        engine::Debug::LogError("CarsManager:: no current car to show in the garage");
        return;
    }
    if (CarController* shown = spawnedMenuCar.Get())
    {
        // The Rookie and Pro versions share their body with the Amateur car but not their record, so a
        // different class is a different car too.
        Car* shownCar = shown->carData;
        if (shownCar && shownCar->carType == playerCurrentCar->carType &&
            shownCar->category == playerCurrentCar->category)
            return;
        AddressablesManager::Instance()->DestroyAsset(shown->gameObject(), true);
        spawnedMenuCar.Reset();
    }
    // The number is taken before loading starts. If two calls are made before the first car lands,
    // they hold 1 and 2; car 1 then finds menuCarRequest at 2 and is given back.
    int request = ++menuCarRequest;
    ShowCurrentCarInTopBar();
    // The load may outlast the garage, so the parent is held by a Handle that turns null when it
    // is destroyed. hadParent tells that case apart from a caller who passed null from the start,
    // whose car is still shown, without a parent.
    engine::Handle<engine::Transform> parent(_parent);
    AddressablesManager::Instance()->CreateAsset(
        playerCurrentCar->GetCarPrefab(),
        [this, handle = engine::Handle<CarsManager>(this), request, parent, hadParent = _parent != nullptr,
         onComplete = std::move(_onComplete)](engine::GameObject* _instance)
        {
            // The roster or the garage went while the car was loading: nobody wants it any more.
            if (!handle || (hadParent && !parent))
            {
                AddressablesManager::Instance()->DestroyAsset(_instance, true);
                return;
            }
            OnMenuCarArrived(_instance, request, parent.Get(), onComplete);
        });
}

// Runs as the end of SpawnMenuCar's load. Whatever is not kept goes back through DestroyAsset
// here, because nothing else holds the instance yet.
void CarsManager::OnMenuCarArrived(engine::GameObject* _instance, int _request, engine::Transform* _parent,
                                   const std::function<void()>& _onComplete)
{
    CarController* controller = _instance->GetComponent<CarController>();
    // A car asked for before a newer request, or one without its race-car component, is given straight back.
    if (_request != menuCarRequest || !controller)
    {
        if (!controller)
            engine::Debug::LogError("CarsManager:: the garage car has no CarController");
        AddressablesManager::Instance()->DestroyAsset(_instance, true);
        return;
    }
    spawnedMenuCar = controller;
    engine::Transform* body = _instance->transform();
    body->SetParent(_parent, false);
    body->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    body->SetLocalRotation(engine::Quaternion::identity());
    controller->carData = playerCurrentCar;
    // The model's built-in wheels, the first child of each mount, show only while the Stock rim is
    // equipped. Without a car or a record stockRim is false and they are hidden.
    bool stockRim = playerCurrentCar && playerCurrentCar->saveData &&
                    playerCurrentCar->saveData->CurrentEquippedRim() == CarRimType::Stock;
    for (const auto* side : {&controller->rightSideWheels, &controller->leftSideWheels})
        for (engine::Transform* mount : *side)
            if (mount && mount->childCount() > 0)
                mount->GetChild(0)->gameObject()->SetActive(stockRim);
    if (_onComplete)
        _onComplete();
}

void CarsManager::DestroyMenuCar()
{
    CarController* shown = spawnedMenuCar.Get();
    // A car still on its way is no longer wanted either.
    ++menuCarRequest;
    if (!shown)
        return;
    AddressablesManager* loader = AddressablesManager::Instance();
    // The leading :: is needed because inside this class CarWheel means the nested catalogue
    // struct, not the component. Each pointer is tested through a Handle, and a wheel that no
    // longer exists is skipped.
    for (::CarWheel* wheel : shown->currentSpawnedWheels)
        if (engine::Handle<::CarWheel>(wheel))
            loader->DestroyAsset(wheel->gameObject(), true);
    // Emptied before the car itself goes, so the lists keep no pointers to wheels just given back.
    shown->currentSpawnedWheels.clear();
    for (engine::GameObject* wheel : shown->currentSpawnedStockWheels)
        if (engine::Handle<engine::GameObject>(wheel))
            loader->DestroyAsset(wheel, true);
    shown->currentSpawnedStockWheels.clear();
    loader->DestroyAsset(shown->gameObject(), true);
    spawnedMenuCar.Reset();
}

// Only the catalogue assets and lists are described here. The roster, the current car and the
// garage car are left out because they are worked out at run time.
void CarsManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("tyreMats", tyreMats);
    _fields.Field("carWheels", carWheels);
    _fields.Field("globalCarUpgradeData", globalCarUpgradeData);
    _fields.Field("globalCarUpgradeDataT2", globalCarUpgradeDataT2);
    _fields.Field("globalCarPaints", globalCarPaints);
    _fields.Field("globalCarWheelsData", globalCarWheelsData);
    _fields.Field("globalStockWheelsData", globalStockWheelsData);
    _fields.Field("globalCarTyreData", globalCarTyreData);
    _fields.Field("globalCarData", globalCarData);
}
