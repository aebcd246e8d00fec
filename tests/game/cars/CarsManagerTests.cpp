/*
 * Checks the car roster built from the game's own prefab: which car is current after the start,
 * how equipping writes the saved selection, how look-ups answer for known and unknown entries, and
 * how the menu car enters and leaves the garage. The saved selection is static state, so a test
 * that needs a current car writes it before StartRoster, which sets the tutorial step and then
 * runs OnAwake. Spawning finishes in later frames, so the garage tests advance the host before
 * they look at the result.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/Scripts/Addressables/AddressablesManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Cars/StockWheelsData.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "tests/game/cars/CarsFixture.h"

using engine::PreferenceStore;

namespace
{
class CarsManagerTest : public CarsFixture
{
protected:
    // A player past the tutorial's first car, with the given car as the saved selection.
    static void SaveSelection(CarTiers _tier, CarCategory _category, CarType _type)
    {
        // The three parts are stored as plain integers, so the enums go in as their underlying
        // numbers. Call this before StartRoster, since the current car is already settled when
        // that returns.
        SaveData::SetCurrentCarTier(static_cast<int>(_tier));
        SaveData::SetCurrentSelectedCarCategory(static_cast<int>(_category));
        SaveData::SetCurrentCarType(static_cast<int>(_type));
    }

    // The parts are joined with no separator: Key("Apex500", "IsBought") gives
    // "Apex500SaveDataIsBought".
    static std::string Key(const std::string& _record, const char* _suffix)
    {
        return _record + "SaveData" + _suffix;
    }
};

TEST_F(CarsManagerTest, AFreshPlayerHasTheWholeRosterButNoCurrentCarAndOwnsNothing)
{
    // Written before the roster exists, so the loop below also proves that a start at FirstStart
    // does not let an old purchase through.
    PreferenceStore::SetInt(Key("Apex500", "IsBought"), 1); // left from an earlier run
    CarsManager* roster = StartRoster(TutorialStep::FirstStart);
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(CarsManager::Instance, roster);
    EXPECT_EQ(roster->userPlayableCars.size(), 5u);
    int cars = 0;
    for (const auto& [tier, byCategory] : roster->userPlayableCars)
    {
        // Three entries are expected in every tier, even in tier 3, which has no Rookie cars, so a
        // category without cars still has its key.
        EXPECT_EQ(byCategory.size(), 3u);
        for (const auto& [category, list] : byCategory)
            for (Car* car : list)
            {
                ++cars;
                // ASSERT leaves the test here, which keeps the next line from reading through a
                // null record.
                ASSERT_NE(car->saveData, nullptr);
                EXPECT_FALSE(car->saveData->IsBought()) << car->name;
            }
    }
    // The sum over 15 lists, five tiers by three categories. Adding a car to the data or removing
    // one changes this number.
    EXPECT_EQ(cars, 40);
    EXPECT_EQ(roster->playerCurrentCar, nullptr);
    EXPECT_EQ(roster->CurrentCarData(), nullptr);
}

TEST_F(CarsManagerTest, PastTheFirstCarTheSavedSelectionIsTheCurrentCarAndIsBought)
{
    SaveSelection(CarTiers::Tier1, CarCategory::Amateur, CarType::Apex500);
    CarsManager* roster = StartRoster(TutorialStep::FirstCarBought);
    ASSERT_NE(roster->playerCurrentCar, nullptr);
    EXPECT_EQ(roster->playerCurrentCar->carType, CarType::Apex500);
    EXPECT_EQ(roster->playerCurrentCar->category, CarCategory::Amateur);
    // The test never marks the car as bought. Becoming the current car at the start is what sets
    // the flag, and the next check finds it in the preferences too.
    EXPECT_TRUE(roster->CurrentCarData()->IsBought());
    EXPECT_EQ(PreferenceStore::GetInt(Key("Apex500", "IsBought")), 1);
    // Marking it bought fitted its default paint.
    EXPECT_EQ(roster->CurrentCarData()->CurrentEquippedColour(), roster->playerCurrentCar->defaultColour);
}

TEST_F(CarsManagerTest, TheCurrentCarFollowsTheTutorialStepAroundStepSeven)
{
    struct Case
    {
        TutorialStep step;
        bool hasCar;
    };
    // FirstCarBought itself already yields a car, so the boundary step is included on the "has a
    // car" side.
    for (const Case& c :
         {Case{TutorialStep::TutorialRaceDone, false}, Case{TutorialStep::FreeTextProgressed, false},
          Case{TutorialStep::FirstCarBought, true}, Case{TutorialStep::TutorialComplete, true}})
    {
        // Adds the step's number to a failure message, since the four cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.step));
        SaveSelection(CarTiers::Tier2, CarCategory::Pro, CarType::Nysan53Z);
        CarsManager* roster = StartRoster(c.step);
        // Comparing null-ness with the expected flag covers both outcomes, and stopping here on a
        // mismatch protects the name check from a null car.
        ASSERT_EQ(roster->playerCurrentCar != nullptr, c.hasCar);
        if (c.hasCar)
        {
            EXPECT_EQ(roster->playerCurrentCar->name, "03-Nysan53ZPro");
        }
    }
}

TEST_F(CarsManagerTest, ASelectionThatNamesNoRosterCarLeavesNoCurrentCar)
{
    SaveSelection(CarTiers::Tier3, CarCategory::Rookie, CarType::MercedasCAL); // tier 3 has no Rookie cars
    CarsManager* roster = StartRoster(TutorialStep::TutorialComplete);
    EXPECT_EQ(roster->playerCurrentCar, nullptr);
    // A selection without a match is reported through the log and leaves the pointer null, so
    // callers have to allow for a missing current car even after the tutorial.
    EXPECT_TRUE(engine::Debug::HistoryContains("PlayerCarNull"));
}

TEST_F(CarsManagerTest, EquippingStoresTheSelectionAndRefusesACarNotBought)
{
    SaveSelection(CarTiers::Tier1, CarCategory::Amateur, CarType::Apex500);
    CarsManager* roster = StartRoster(TutorialStep::TutorialComplete);
    Car* pro = roster->FindCarFromType(CarType::ToyodaGTX, CarCategory::Pro);
    ASSERT_NE(pro, nullptr);

    // The first attempt must change nothing, so both the car in memory and the stored type are
    // compared with the old selection afterwards.
    roster->EquipCar(pro);
    EXPECT_TRUE(engine::Debug::HistoryContains("CarEquipError: Trying to equip a car that's locked"));
    EXPECT_EQ(roster->playerCurrentCar->carType, CarType::Apex500);
    EXPECT_EQ(SaveData::CurrentCarType(), static_cast<int>(CarType::Apex500));

    // The bought flag is looked at when EquipCar is called, so the same call with the same car now
    // goes through.
    pro->saveData->SetIsBought(true);
    roster->EquipCar(pro);
    EXPECT_EQ(roster->playerCurrentCar, pro);
    // The numbers are raw enum values: Pro is stored as 2, and the tier of this Tier2 car as 1,
    // because the tiers count from zero.
    EXPECT_EQ(SaveData::CurrentSelectedCarCategory(), 2);
    EXPECT_EQ(SaveData::CurrentCarTier(), 1);
    EXPECT_EQ(SaveData::CurrentCarType(), static_cast<int>(CarType::ToyodaGTX));
    EXPECT_EQ(SaveData::CurrentCarManufacturer(), "Toyoda");
    EXPECT_EQ(SaveData::CurrentSelectedCarName(), "GTX");
    // The maker and model are saved as separate strings, and the full name puts a space between
    // them.
    EXPECT_EQ(roster->globalCarData->GetCurrentCarFullName(), "Toyoda GTX");
}

TEST_F(CarsManagerTest, LookUpsSearchTiersInOrderAndFindNothingForMissingEntries)
{
    CarsManager* roster = StartRoster(TutorialStep::FirstStart);
    Car* poshe = roster->FindCarFromType(CarType::PosheGT, CarCategory::Amateur);
    ASSERT_NE(poshe, nullptr);
    EXPECT_EQ(poshe->tier, CarTiers::Tier4);
    // The category has to match exactly. PosheGT exists as an Amateur car, yet asking for its Pro
    // version gives null and not the nearest car.
    EXPECT_EQ(roster->FindCarFromType(CarType::PosheGT, CarCategory::Pro), nullptr);
    EXPECT_EQ(roster->GetCarInDictionary(poshe), poshe);

    // The last pair uses 40, a number with no entry in the car data. It falls back to Tier1, so
    // the answer alone does not tell an unknown type from a real Tier1 car.
    const std::pair<CarType, CarTiers> tiers[] = {
        {CarType::Apex500, CarTiers::Tier1},        {CarType::ToyodaSuper, CarTiers::Tier1},
        {CarType::BWMM2, CarTiers::Tier2},          {CarType::ToyodaGTX, CarTiers::Tier2},
        {CarType::MercedasCAL, CarTiers::Tier3},    {CarType::PosheGT, CarTiers::Tier4},
        {CarType::LagazziChirlo, CarTiers::Tier5},  {CarType::KohenzigAgro, CarTiers::Tier5},
        {static_cast<CarType>(40), CarTiers::Tier1}};
    for (const auto& [type, tier] : tiers)
        EXPECT_EQ(CarsManager::GetCarTierFromType(type), tier) << static_cast<int>(type);

    EXPECT_EQ(roster->GetCarUpgradeData(CarTiers::Tier1), roster->globalCarUpgradeData);
    EXPECT_EQ(roster->GetCarUpgradeData(CarTiers::Tier5), roster->globalCarUpgradeDataT2);
    // A tier outside the enum gets the same upgrade data as Tier1 instead of null.
    EXPECT_EQ(roster->GetCarUpgradeData(static_cast<CarTiers>(9)), roster->globalCarUpgradeData);
    EXPECT_NE(roster->GetCarWheelFromType(CarRimType::ThirtySpoke), nullptr);
    // Stock is not an entry among the aftermarket rims. Stock wheels are found by car type through
    // GetStockWheelFromType instead.
    EXPECT_EQ(roster->GetCarWheelFromType(CarRimType::Stock), nullptr);
    EXPECT_NE(roster->GetStockWheelFromType(CarType::KohenzigAgro), nullptr);
    EXPECT_EQ(roster->GetStockWheelFromType(static_cast<CarType>(40)), nullptr);
    // An unknown type still gets a displayable fallback name, while GetDataForId returns null.
    // Test for that null to detect a missing entry, not for an empty name.
    EXPECT_EQ(roster->globalCarData->GetCarFullName(static_cast<CarType>(40)), "Ghost Vapour");
    EXPECT_EQ(roster->globalCarData->GetDataForId(static_cast<CarType>(40)), nullptr);
}

TEST_F(CarsManagerTest, MakersAndModelsJoinToTheirCarTypes)
{
    GlobalCarData names;
    // Both rows start as Apex500, so a changed type can only come from the names.
    names.globalDataList = {{CarType::Apex500, "Mimira", "R7X", "", ""},
                            {CarType::Apex500, "Hover", "Board", "", ""}};
    // Maker and model are joined without a space and matched to an enum name. "Mimira" and "R7X"
    // make MimiraR7X, which replaces the type; "Hover" and "Board" make HoverBoard, which matches
    // nothing, so that row keeps its old type and an error is logged.
    names.TrySetEnums();
    EXPECT_EQ(names.globalDataList[0].type, CarType::MimiraR7X);
    EXPECT_EQ(names.globalDataList[1].type, CarType::Apex500);
    EXPECT_TRUE(engine::Debug::HistoryContains("Could not find enum for car! HoverBoard"));
}

TEST_F(CarsManagerTest, ARimBoughtInAnySizeIsUnlockedThroughItsSmallFlag)
{
    CarWheelsData::RimData rim;
    rim.type = CarRimType::YFiveSpoke;
    EXPECT_FALSE(rim.IsUnlockedSmall());
    // All four flags are bound together on the first use of one.
    EXPECT_NE(QMSaveRegistry::Find("YFiveSpokeSaveUnlockedExtraLarge"), nullptr);
    // Buying size 2 also raises the small flag and stores it in the preferences, but leaves the
    // large one down, so IsUnlockedSmall answers whether the rim is owned at all.
    rim.PurchaseSize(2);
    EXPECT_TRUE(rim.IsUnlockedSmall());
    EXPECT_FALSE(rim.IsUnlockedLarge());
    EXPECT_EQ(PreferenceStore::GetInt("YFiveSpokeSaveUnlockedSmall"), 1);
}

TEST_F(CarsManagerTest, AStockRimIsUnlockedExactlyWhileItsAmateurCarIsBought)
{
    CarsManager* roster = StartRoster(TutorialStep::TutorialComplete);
    StockWheelsData::StockRimData stock;
    // Only the type is set on the rim. Its answer below follows the car's flag in both directions,
    // so it is worked out at each call and needs a started roster.
    stock.type = CarType::LumenSenara;
    EXPECT_FALSE(stock.IsUnlocked());
    // Buying the Pro version of the same type must not count, since each category has its own
    // record.
    roster->FindCarFromType(CarType::LumenSenara, CarCategory::Pro)->saveData->SetIsBought(true);
    EXPECT_FALSE(stock.IsUnlocked());
    roster->FindCarFromType(CarType::LumenSenara, CarCategory::Amateur)->saveData->SetIsBought(true);
    EXPECT_TRUE(stock.IsUnlocked());
    roster->FindCarFromType(CarType::LumenSenara, CarCategory::Amateur)->saveData->SetIsBought(false);
    EXPECT_FALSE(stock.IsUnlocked());
}

// Starts each test with a bought current car, an empty garage transform and a counter of finished
// spawns.
class GarageCarTest : public CarsManagerTest
{
protected:
    void SetUp() override
    {
        CarsManagerTest::SetUp();
        // Set before any spawn, because the tests expect the body whose asset name ends in MQ.
        QualityManager::SetDeviceQuality(GraphicalQuality::Medium);
        // Has to come before StartRoster, otherwise the roster would start with another selection
        // or none.
        SaveSelection(CarTiers::Tier1, CarCategory::Amateur, CarType::SuidenCRX);
        roster = StartRoster(TutorialStep::TutorialComplete);
        garage = engine::GameObject::Create("Garage")->transform();
    }

    void Spawn()
    {
        // The callback runs once the car has arrived, not inside this call, so the counter changes
        // only while frames run.
        roster->SpawnMenuCar(garage, [this] { ++completions; });
    }

    // Walks the garage's children instead of asking the roster for its car, so a second car left
    // behind by mistake would be counted.
    std::vector<CarController*> CarsInGarage() const
    {
        std::vector<CarController*> out;
        for (engine::Transform* child : garage->children())
            if (!child->gameObject()->IsDestroyed())
                if (auto* car = child->gameObject()->GetComponent<CarController>())
                    out.push_back(car);
        return out;
    }

    CarsManager* roster = nullptr;
    engine::Transform* garage = nullptr;
    int completions = 0;
};

TEST_F(GarageCarTest, TheCurrentCarStandsInTheGarageWithItsStockWheelsShownForStockRims)
{
    Spawn();
    // Nothing may complete inside the call itself; the car needs frames to arrive.
    EXPECT_EQ(completions, 0);
    host.Frames(2);
    ASSERT_EQ(completions, 1);
    CarController* shown = roster->spawnedMenuCar.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->carData, roster->playerCurrentCar);
    EXPECT_EQ(shown->transform()->parent(), garage);
    EXPECT_EQ(shown->gameObject()->name, "SuidenCRX");
    EXPECT_TRUE(engine::AssetLoader::IsLoaded("Prefabs/Cars/Bodies/SuidenCRX/SuidenCRXMQ.prefab.json"));
    ASSERT_EQ(shown->rightSideWheels.size(), 2u);
    // The car's own set-up then fits the stock wheel of the saved type in place of the body's wheels.
    host.Frames(2);
    const std::vector<engine::GameObject*>& stock = shown->currentSpawnedStockWheels;
    EXPECT_EQ(stock.size(), 4u);
    // A fitted stock wheel is added after the body's own wheel, so it is the last child of its
    // mount. Two mounts on each side account for the four wheels.
    for (const auto* side : {&shown->rightSideWheels, &shown->leftSideWheels})
        for (engine::Transform* mount : *side)
            EXPECT_NE(
                std::find(stock.begin(), stock.end(), mount->GetChild(mount->childCount() - 1)->gameObject()),
                stock.end());

    // With an aftermarket rim fitted the body's own wheels are hidden.
    roster->DestroyMenuCar();
    // The rim is changed between removal and spawn, because a spawn for a car that already stands
    // in the garage does nothing and would not show the new rim.
    roster->CurrentCarData()->SetCurrentEquippedRim(CarRimType::Uncovered);
    Spawn();
    host.Frames(2);
    // Child 0 of a mount is the wheel that came with the body.
    for (engine::Transform* mount : roster->spawnedMenuCar->leftSideWheels)
        EXPECT_FALSE(mount->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(GarageCarTest, TheSameCarIsNotSpawnedAgainButAnotherCarReplacesIt)
{
    Spawn();
    host.Frames(2);
    CarController* first = roster->spawnedMenuCar.Get();
    Spawn();
    host.Frames(2);
    // The repeated request neither calls its callback nor reads the asset again, so callers must
    // not wait for a completion when the car is already shown.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(roster->spawnedMenuCar.Get(), first);
    EXPECT_EQ(engine::AssetLoader::ReadCount("Prefabs/Cars/Bodies/SuidenCRX/SuidenCRXMQ.prefab.json"), 1);

    // The Rookie of the same type has its own record, so it is a different car.
    Car* rookie = roster->FindCarFromType(CarType::SuidenCRX, CarCategory::Rookie);
    // EquipCar refuses a car that is not bought, so the flag comes first.
    rookie->saveData->SetIsBought(true);
    roster->EquipCar(rookie);
    Spawn();
    host.Frames(2);
    EXPECT_EQ(completions, 2);
    // No DestroyMenuCar was called: the new spawn removes the old car itself.
    ASSERT_EQ(CarsInGarage().size(), 1u);
    EXPECT_EQ(CarsInGarage()[0]->carData, rookie);
}

TEST_F(GarageCarTest, TwoRequestsBeforeTheCarArrivesLeaveOneCarAndRemovingItGivesTheBodyBack)
{
    Spawn();
    Spawn();
    host.Frames(2);
    ASSERT_EQ(CarsInGarage().size(), 1u);
    // Two requests were made before a frame ran, yet only one callback is called.
    EXPECT_EQ(completions, 1);

    roster->DestroyMenuCar();
    // A frame is run so that the removal is complete before the garage, the loaded assets and the
    // pools are inspected.
    host.Frames(1);
    EXPECT_EQ(roster->spawnedMenuCar.Get(), nullptr);
    EXPECT_TRUE(CarsInGarage().empty());
    EXPECT_FALSE(engine::AssetLoader::IsLoaded("Prefabs/Cars/Bodies/SuidenCRX/SuidenCRXMQ.prefab.json"));
    EXPECT_TRUE(AddressablesManager::Instance()->objectPools.empty());

    // A car still on its way when the garage car is removed is not shown either.
    Spawn();
    // No frame runs between the request and the removal, so the car is still pending. Its callback
    // is dropped too, and the counter stays at the 1 from the first part.
    roster->DestroyMenuCar();
    host.Frames(2);
    EXPECT_TRUE(CarsInGarage().empty());
    EXPECT_EQ(completions, 1);
}

TEST_F(GarageCarTest, NothingIsShownAtTheEndOfTheTutorialRace)
{
    // The roster was started at TutorialComplete and has a current car, so it is the spawn that
    // must heed the step, not a missing car that stops it.
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialRaceDone;
    Spawn();
    host.Frames(2);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(CarsInGarage().empty());
}
} // namespace
