/*
 * Takes Car and its CarData record through creation, upgrades, damaged saves, purchase and quality
 * changes, with a hand-made table whose sums can be done on paper. The usual path is to put values
 * in PreferenceStore, make a car with MakeCar and call InitialiseSaveData, which creates saveData.
 * InitialiseUpgrades comes after it, since it rebuilds the upgraded figures from the stages in
 * that record. The fixture installs its own roster as CarsManager::Instance, and results are read
 * back from the car, the record, the store or the debug history.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Rendering/QualityManager.h"
#include "tests/game/cars/CarsFixture.h"

using engine::PreferenceStore;

namespace
{
// A small table where every figure of a stage is easy to add up: stage i changes the top speed by
// i + 1, the rating by 10 (i + 1), acceleration and power by 1, mass by 20, nitro time by 0.5.
std::vector<CarUpgradeLevel> Stages(int _count)
{
    // Stages(3) adds 1 + 2 + 3 = 6 to the top speed and 10 + 20 + 30 = 60 to the rating, and takes
    // 3 x 20 = 60 off the mass.
    std::vector<CarUpgradeLevel> list;
    for (int i = 0; i < _count; ++i)
        list.emplace_back(100 * (i + 1), i + 1, i + 1, 1.0f, 1.0f, 0.5f, 20.0f, 10 * (i + 1));
    return list;
}

// Sum of the rating changes of stages 0 to _last.
int RatingUpTo(int _last)
{
    // The argument is the last stage and not a count: 1 gives 30, 2 gives 60, 3 gives 100 and 4
    // gives 150. For -1, no stage at all, the loop does not run and the sum is 0.
    int sum = 0;
    for (int i = 0; i <= _last; ++i)
        sum += 10 * (i + 1);
    return sum;
}

// Replaces the designer data with small tables, so that a change of game balance does not alter
// the expected figures here.
class CarTest : public CarsFixture
{
protected:
    void SetUp() override
    {
        CarsFixture::SetUp();
        // Five stages end at index 4 and three at index 2. The tests of the table ends below
        // depend on these two lengths.
        table.engineUpgradeTierAdditionAmounts = Stages(5);
        table.turboUpgradeTierAdditionAmounts = Stages(5);
        table.intakeUpgradeTierAdditionAmounts = Stages(5);
        table.nitroUpgradeTierAdditionAmounts = Stages(3);
        table.bodyUpgradeTierAdditionAmounts = Stages(5);
        table.transmissionUpgradeTierAdditionAmounts = Stages(5);
        // The order counts: the first paint is the one a car falls back to, and the second matches
        // MakeCar's default colour except for its case.
        paints.baseCarPaints = {{0, 0, "#E8E8E8"}, {2500, 8, "#C0392B"}};
        roster = engine::GameObject::Create("Roster")->AddComponent<CarsManager>();
        roster->globalCarUpgradeData = &table;
        // The same table stands in both places, so the expected sums do not depend on the tier of
        // the car under test.
        roster->globalCarUpgradeDataT2 = &table;
        roster->globalCarPaints = &paints;
        // Must be in place before a car is initialised, because neither MakeCar nor
        // InitialiseUpgrades is handed the roster or a table.
        CarsManager::Instance = roster;
    }

    // The car comes without a record. The caller must keep the returned owner alive, since the
    // tests go on working through a reference to the car.
    static std::unique_ptr<Car> MakeCar(CarType _type, CarCategory _category)
    {
        auto car = std::make_unique<Car>();
        car->carType = _type;
        car->category = _category;
        // Lower case on purpose: it shows whether paints are matched without regard to case and
        // which spelling ends up in the record.
        car->defaultColour = "#c0392b";
        return car;
    }

    // The roster holds plain pointers to the table and the paints, so they are members and live as
    // long as the test.
    CarUpgradeData table;
    CarPaints paints;
    CarsManager* roster = nullptr;
};

// Builds the expected keys by hand: "Apex500Rookie", "SaveData" and "EngineUpgrade" give
// "Apex500RookieSaveDataEngineUpgrade". An Amateur car adds nothing to the name of its type.
TEST_F(CarTest, EveryPerCarKeyIsTheRecordNameThenSaveDataThenItsSuffix)
{
    struct Case
    {
        CarCategory category;
        const char* recordName;
    };
    // These are the names under which progress is stored. A changed suffix would leave the values
    // saved under the old key unread.
    const std::vector<std::string> suffixes{
        "IsBought",    "EngineUpgrade",       "TurboUpgrade",    "IntakeUpgrade",      "NitorUpgrade",
        "BodyUpgrade", "TransmissionUpgrade", "CurrentRimSize",  "CurrentNitroAmount", "CurrentColour",
        "CurrentTyre", "CurrentRim",          "CurrentStockRim", "CurrentRimMaterial"};
    for (const Case& c : {Case{CarCategory::Amateur, "Apex500"}, Case{CarCategory::Rookie, "Apex500Rookie"},
                          Case{CarCategory::Pro, "Apex500Pro"}})
    {
        auto carOwned = MakeCar(CarType::Apex500, c.category);
        Car& car = *carOwned;
        car.InitialiseSaveData();
        ASSERT_NE(car.saveData, nullptr);
        EXPECT_EQ(car.saveData->saveString, std::string(c.recordName) + "SaveData");
        for (const std::string& suffix : suffixes)
            EXPECT_NE(QMSaveRegistry::Find(std::string(c.recordName) + "SaveData" + suffix), nullptr)
                << c.recordName << suffix;
        // The nitro stage keeps its historic spelling.
        EXPECT_EQ(QMSaveRegistry::Find(std::string(c.recordName) + "SaveDataNitroUpgrade"), nullptr);
    }
    // The lent car puts "Tutorial" before "SaveData", which keeps its record apart from that of an
    // owned car of the same type.
    auto lentOwned = MakeCar(CarType::TinyDodgem, CarCategory::Amateur);
    Car& lent = *lentOwned;
    lent.InitialiseTutorialCarSaveData();
    EXPECT_EQ(lent.saveData->saveString, "TinyDodgemTutorialSaveData");
    // The rating already equals the base here, without a call to InitialiseUpgrades.
    EXPECT_EQ(lent.upgradedTierRating, lent.baseTier);
}

TEST_F(CarTest, ANewRecordGetsItsDefaultsAndTheDefaultColourOnlyWhenNoneIsStored)
{
    auto carOwned = MakeCar(CarType::SuidenCRX, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    CarData& record = *car.saveData;
    EXPECT_FALSE(record.IsBought());
    // -1 means that no stage is fitted, because 0 is already the first stage.
    EXPECT_EQ(record.EngineUpgradeTier(), -1);
    EXPECT_EQ(record.NitroUpgradeTier(), -1);
    EXPECT_EQ(record.CurrentNitroAmount(), 0);
    EXPECT_EQ(record.CurrentEquippedRimSize(), 0);
    EXPECT_EQ(record.CurrentEquippedTyre(), CarTyreType::Base);
    EXPECT_EQ(record.CurrentEquippedRim(), CarRimType::Stock);
    EXPECT_EQ(record.CurrentEquippedRimMaterial(), CarAlloyMaterial::Matte);
    // The stock rim has no fixed default: it starts as the car's own type.
    EXPECT_EQ(record.CurrentEquippedStockRim(), CarType::SuidenCRX);
    // Reads the store and not the record, to show that the default colour is written down when the
    // record is created.
    EXPECT_EQ(PreferenceStore::GetString("SuidenCRXSaveDataCurrentColour"), "#c0392b");

    // Stored before the record is constructed. The constructor is then given another default,
    // which must not replace it.
    PreferenceStore::SetString("Nysan53ZSaveDataCurrentColour", "#1F5FAF");
    CarData painted("Nysan53Z", "#C0392B", CarType::Nysan53Z);
    EXPECT_EQ(painted.CurrentEquippedColour(), "#1F5FAF");
}

TEST_F(CarTest, RookieAndProCarsAreKeptBetweenTheirMinimumAndMaximumStages)
{
    struct Case
    {
        CarCategory category;
        int storedEngine, storedNitro;
        int expectedEngine, expectedNitro;
    };
    // A stored value below the minimum rises and one above the maximum falls: Pro -1 and -1 become
    // 3 and 1, Pro 7 becomes 5, and Rookie nitro 4 becomes 3. Values inside the range, such as the
    // Rookie engine stage 2, stay as they are.
    const Case cases[] = {
        {CarCategory::Pro, -1, -1, 3, 1},
        {CarCategory::Pro, 7, 2, 5, 2},
        {CarCategory::Rookie, -1, 0, 1, 1},
        {CarCategory::Rookie, 2, 4, 2, 3},
    };
    for (const Case& c : cases)
    {
        // Folds the category and the stored stage into one number to tell the rows apart in a
        // failure: category value 2 with stage 7 gives 207.
        SCOPED_TRACE(static_cast<int>(c.category) * 100 + c.storedEngine);
        std::string name = c.category == CarCategory::Pro ? "MimiraR7XPro" : "MimiraR7XRookie";
        PreferenceStore::SetInt(name + "SaveDataEngineUpgrade", c.storedEngine);
        PreferenceStore::SetInt(name + "SaveDataNitorUpgrade", c.storedNitro);
        // Two rows share the same keys, so whatever the registry still holds from the row before
        // must be dropped after the write and before the next car reads.
        QMSaveRegistry::InvalidateAll();
        auto carOwned = MakeCar(CarType::MimiraR7X, c.category);
        Car& car = *carOwned;
        car.InitialiseSaveData();
        EXPECT_EQ(car.saveData->EngineUpgradeTier(), c.expectedEngine);
        EXPECT_EQ(car.saveData->NitroUpgradeTier(), c.expectedNitro);
        // The bounded stage has to reach the store as well, and not only the value that the record
        // returns.
        EXPECT_EQ(PreferenceStore::GetInt(name + "SaveDataEngineUpgrade"), c.expectedEngine);
    }
}

TEST_F(CarTest, AProCarIsRebuiltWithItsMinimumStagesAndNeverPastTheEndOfATable)
{
    // A Pro car from a fresh record: stages 0 to 3 of the five kinds and 0 to 1 of nitro.
    auto proOwned = MakeCar(CarType::Apex500, CarCategory::Pro);
    Car& pro = *proOwned;
    // The order matters: this call lifts the stages to the Pro minimum, and InitialiseUpgrades
    // then applies the stages it finds in the record.
    pro.InitialiseSaveData();
    pro.InitialiseUpgrades();
    // Five kinds at 100 each and nitro at 30 add 530 to the base rating.
    EXPECT_EQ(pro.upgradedTierRating, pro.baseTier + 5 * RatingUpTo(3) + RatingUpTo(1));
    // Five kinds with four stages and nitro with two make 22 stages, so the mass falls by 440 and
    // the nitro time grows by 11.
    EXPECT_FLOAT_EQ(pro.upgradedMass, pro.baseMass - 20.0f * (5 * 4 + 2));
    EXPECT_FLOAT_EQ(pro.upgradedNitroTime, pro.baseNitroTime + 0.5f * (5 * 4 + 2));
    // Stages 0 to 3 add 10 for each of the five kinds and the two nitro stages add 3, together 53.
    EXPECT_EQ(pro.upgradedMaxSpeed, pro.baseMaxSpeed + 5 * (1 + 2 + 3 + 4) + (1 + 2));

    // A stored 7 becomes 5, one past the five-stage tables: only the five stages that exist apply.
    PreferenceStore::SetInt("PosheGTProSaveDataEngineUpgrade", 7);
    // 9 is cut to 3, which is again one past the end of the three-stage nitro table.
    PreferenceStore::SetInt("PosheGTProSaveDataNitorUpgrade", 9);
    auto maxedOwned = MakeCar(CarType::PosheGT, CarCategory::Pro);
    Car& maxed = *maxedOwned;
    maxed.InitialiseSaveData();
    // Cleared between the two calls, so the messages looked for below must come from
    // InitialiseUpgrades.
    engine::Debug::ClearHistory();
    maxed.InitialiseUpgrades();
    // The record keeps 5 and 3 even though the tables have no such stages; only the figures stop
    // at the end of the table.
    EXPECT_EQ(maxed.saveData->EngineUpgradeTier(), 5);
    EXPECT_EQ(maxed.saveData->NitroUpgradeTier(), 3);
    // The engine gives all its 150, the four other kinds stand at the Pro minimum with 100 each
    // and nitro gives 60: 610 above the base.
    EXPECT_EQ(maxed.upgradedTierRating, maxed.baseTier + RatingUpTo(4) + 4 * RatingUpTo(3) + RatingUpTo(2));
    EXPECT_TRUE(engine::Debug::HistoryContains("Engine stage 5 but the table ends at 4"));
    EXPECT_TRUE(engine::Debug::HistoryContains("Nitro stage 3 but the table ends at 2"));
}

TEST_F(CarTest, NitroStagesFillTheTankToEightThenTenThenLeaveIt)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    car.InitialiseUpgrades();
    const auto& nitro = table.GetUpgradeListFromType(UpgradePurchaseType::Nitro);
    // UpgradeCar fits the stage after the one in the record, so the first call goes from -1 to 0.
    car.UpgradeCar(nitro, UpgradePurchaseType::Nitro);
    EXPECT_EQ(car.saveData->NitroUpgradeTier(), 0);
    EXPECT_EQ(car.saveData->CurrentNitroAmount(), 8);
    car.UpgradeCar(nitro, UpgradePurchaseType::Nitro);
    EXPECT_EQ(car.saveData->NitroUpgradeTier(), 1);
    EXPECT_EQ(car.saveData->CurrentNitroAmount(), 10);
    // Sets a charge that differs from both fill levels, so that a refill by the third stage would
    // show.
    car.saveData->SetCurrentNitroAmount(4);
    car.UpgradeCar(nitro, UpgradePurchaseType::Nitro);
    EXPECT_EQ(car.saveData->NitroUpgradeTier(), 2);
    EXPECT_EQ(car.saveData->CurrentNitroAmount(), 4);
    // Three stages of 0.5 each make the 1.5.
    EXPECT_FLOAT_EQ(car.upgradedNitroTime, car.baseNitroTime + 1.5f);
}

TEST_F(CarTest, AStageChangesEveryFigureAndMassGoesDown)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    car.InitialiseUpgrades();
    // Each figure has a value of its own, so two that were swapped would show. The list is passed
    // straight to UpgradeCar, so its one stage counts and not the one in the roster's table.
    std::vector<CarUpgradeLevel> body{CarUpgradeLevel(500, 5, 3, 2.0f, 4.0f, 0.25f, 50.0f, 6)};
    car.UpgradeCar(body, UpgradePurchaseType::Body);
    EXPECT_EQ(car.saveData->BodyUpgradeTier(), 0);
    EXPECT_FLOAT_EQ(car.upgradedMass, car.baseMass - 50.0f);
    EXPECT_EQ(car.upgradedMaxSpeed, car.baseMaxSpeed + 3);
    EXPECT_FLOAT_EQ(car.upgradedAcceleration, car.baseAcceleration + 2.0f);
    EXPECT_FLOAT_EQ(car.upgradedPower, car.basePower + 4.0f);
    EXPECT_FLOAT_EQ(car.upgradedNitroTime, car.baseNitroTime + 0.25f);
    EXPECT_EQ(car.upgradedTierRating, car.baseTier + 6);
}

TEST_F(CarTest, AStagePastTheEndOfItsListIsRefusedAndChangesNothing)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    // Stage 4 is the last of five. It is set before InitialiseUpgrades, so the rating noted below
    // already holds the whole engine table.
    car.saveData->SetEngineUpgradeTier(4);
    car.InitialiseUpgrades();
    int rating = car.upgradedTierRating;
    // Without clearing, an earlier message with the same text could satisfy the check below.
    engine::Debug::ClearHistory();
    car.UpgradeCar(table.GetUpgradeListFromType(UpgradePurchaseType::Engine), UpgradePurchaseType::Engine);
    EXPECT_TRUE(engine::Debug::HistoryContains("CarUpgradeError: Upgrade doesn't exist"));
    EXPECT_EQ(car.saveData->EngineUpgradeTier(), 4);
    EXPECT_EQ(car.upgradedTierRating, rating);
}

// The setters are used to put damaged values in the record. It is the read that brings them into
// range, logs a message and keeps the result.
TEST_F(CarTest, DamagedStagesAndChargesReadAsTheNearestBoundAndAreRepaired)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    CarData& record = *car.saveData;
    // Pairs a setter with its getter, so one loop can treat stages and charges alike. The lambdas
    // hold the record by reference and are used only while the car is alive.
    struct Case
    {
        const char* name;
        std::function<void(int)> write;
        std::function<int()> read;
        int stored, repaired;
    };
    // 2147483647 is the largest int and tests the upper bound, -5 and -3 the lower one. The lowest
    // stage is -1 but the lowest charge is 0. The last row is in range and must pass unchanged.
    const Case cases[] = {
        {"engine", [&](int _v) { record.SetEngineUpgradeTier(_v); },
         [&] { return record.EngineUpgradeTier(); }, 2147483647, CarData::MaxStage},
        {"turbo", [&](int _v) { record.SetTurboUpgradeTier(_v); }, [&] { return record.TurboUpgradeTier(); },
         -5, -1},
        {"nitro", [&](int _v) { record.SetNitroUpgradeTier(_v); }, [&] { return record.NitroUpgradeTier(); },
         2147483647, CarData::MaxNitroStage},
        {"charges", [&](int _v) { record.SetCurrentNitroAmount(_v); },
         [&] { return record.CurrentNitroAmount(); }, -3, 0},
        {"charges", [&](int _v) { record.SetCurrentNitroAmount(_v); },
         [&] { return record.CurrentNitroAmount(); }, 2147483647, CarData::MaxNitroCharges},
        {"body", [&](int _v) { record.SetBodyUpgradeTier(_v); }, [&] { return record.BodyUpgradeTier(); }, 2,
         2},
    };
    for (const Case& c : cases)
    {
        c.write(c.stored);
        // Cleared after the write, so a message found below was logged by the read.
        engine::Debug::ClearHistory();
        EXPECT_EQ(c.read(), c.repaired) << c.name << " " << c.stored;
        // Expects a message exactly when the value had to change: the row with 2 must stay silent.
        EXPECT_EQ(engine::Debug::HistoryContains("out of range"), c.stored != c.repaired) << c.name;
        engine::Debug::ClearHistory();
        EXPECT_EQ(c.read(), c.repaired) << c.name;
        // A second message would mean that the first read returned a bounded value without storing
        // it.
        EXPECT_FALSE(engine::Debug::HistoryContains("out of range")) << "the repair is kept: " << c.name;
    }

    // The stage after a damaged top stage is refused instead of overflowing.
    record.SetEngineUpgradeTier(2147483647);
    // The record is read as MaxStage first, and the stage after that lies past the end of the
    // five-stage list.
    car.UpgradeCar(table.GetUpgradeListFromType(UpgradePurchaseType::Engine), UpgradePurchaseType::Engine);
    EXPECT_EQ(record.EngineUpgradeTier(), CarData::MaxStage);
    // A damaged stage below -1 reads as none, so the next stage is the first.
    record.SetTurboUpgradeTier(-5);
    // -5 is read as -1, and the stage after that is 0.
    car.UpgradeCar(table.GetUpgradeListFromType(UpgradePurchaseType::Turbo), UpgradePurchaseType::Turbo);
    EXPECT_EQ(record.TurboUpgradeTier(), 0);
}

TEST_F(CarTest, CosmeticNamesThatNoLongerParseAreRepairedInTheRecord)
{
    // The choices are stored as names, so a name that matches no value of its type has to be
    // replaced, and the store must hold the replacement too.
    PreferenceStore::SetString("TinyDodgemSaveDataCurrentStockRim", "HoverBoard");
    PreferenceStore::SetString("TinyDodgemSaveDataCurrentTyre", "Square");
    PreferenceStore::SetString("TinyDodgemSaveDataCurrentRim", "");
    PreferenceStore::SetString("TinyDodgemSaveDataCurrentRimMaterial", "Chrome");
    auto carOwned = MakeCar(CarType::TinyDodgem, CarCategory::Amateur);
    Car& car = *carOwned;
    car.InitialiseSaveData();
    // Falls back to the car's own type, whereas the tyre, rim and rim material go back to Base,
    // Stock and Matte.
    EXPECT_EQ(car.saveData->CurrentEquippedStockRim(), CarType::TinyDodgem);
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentStockRim"), "TinyDodgem");
    EXPECT_EQ(car.saveData->CurrentEquippedTyre(), CarTyreType::Base);
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentTyre"), "Base");
    EXPECT_EQ(car.saveData->CurrentEquippedRim(), CarRimType::Stock);
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentRim"), "Stock");
    EXPECT_EQ(car.saveData->CurrentEquippedRimMaterial(), CarAlloyMaterial::Matte);

    // This overload fits an aftermarket rim and stores the rim, its material, the tyre and the
    // size together.
    car.SetRimData(CarRimType::ThirtySpoke, CarAlloyMaterial::Metallic, CarTyreType::StarsBold, 2);
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentRim"), "ThirtySpoke");
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentRimMaterial"), "Metallic");
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentTyre"), "StarsBold");
    EXPECT_EQ(PreferenceStore::GetInt("TinyDodgemSaveDataCurrentRimSize"), 2);
    // The overload that takes a car type fits the stock wheels of that type, which may be another
    // car's. It also sets the rim back to Stock, replacing the ThirtySpoke from above.
    car.SetRimData(CarType::Apex500);
    EXPECT_EQ(car.saveData->CurrentEquippedRim(), CarRimType::Stock);
    EXPECT_EQ(PreferenceStore::GetString("TinyDodgemSaveDataCurrentStockRim"), "Apex500");
}

TEST_F(CarTest, MarkingACarBoughtRefitsItsDefaultPaintOrElseTheFirstPaint)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned; // "#c0392b": the second paint, other case
    car.InitialiseSaveData();
    // Puts on another paint first, so that the refit by SetIsBought can be seen.
    car.saveData->SetCurrentEquippedColour("#E8E8E8");
    car.saveData->SetIsBought(true);
    EXPECT_TRUE(car.saveData->IsBought());
    EXPECT_TRUE(paints.baseCarPaints[1].IsUnlocked());
    // The record takes the car's own lower-case spelling and not the upper-case one of the
    // matching paint.
    EXPECT_EQ(car.saveData->CurrentEquippedColour(), "#c0392b");

    auto oddOwned = MakeCar(CarType::BWMM2, CarCategory::Amateur);
    Car& odd = *oddOwned;
    // No paint in the list has this colour, so the purchase has to take the first one.
    odd.defaultColour = "#123456";
    odd.InitialiseSaveData();
    odd.saveData->SetIsBought(true);
    EXPECT_EQ(odd.saveData->CurrentEquippedColour(), "#E8E8E8");
    // The fallback is fitted without being unlocked, unlike the matching paint above.
    EXPECT_FALSE(paints.baseCarPaints[0].IsUnlocked());
}

TEST_F(CarTest, UntilTheFirstCarIsBoughtInTheTutorialEveryCarReadsNotBought)
{
    for (TutorialStep step :
         {TutorialStep::FirstStart, TutorialStep::FreeTextProgressed, TutorialStep::FirstCarBought})
    {
        // The store says bought in each pass, so the tutorial step alone decides what the record
        // answers.
        PreferenceStore::SetInt("LumenSenaraSaveDataIsBought", 1);
        QMSaveRegistry::InvalidateAll();
        // Set before the car and its record are created, so the whole pass sees one step.
        TutorialManager::CurrentTutorialStep = step;
        auto carOwned = MakeCar(CarType::LumenSenara, CarCategory::Amateur);
        Car& car = *carOwned;
        car.InitialiseSaveData();
        EXPECT_EQ(car.saveData->IsBought(), step == TutorialStep::FirstCarBought) << static_cast<int>(step);
    }
}

TEST_F(CarTest, AnOpponentOnlyCarHasNoRecordButStartsFromItsBaseFigures)
{
    auto aiOwned = MakeCar(CarType::KohenzigAgro, CarCategory::Amateur);
    Car& ai = *aiOwned;
    // Must be set before InitialiseSaveData, which then creates no record and registers no keys.
    ai.isAI = true;
    ai.InitialiseSaveData();
    // Has to work with saveData still null; the upgraded figures are then the base ones.
    ai.InitialiseUpgrades();
    EXPECT_EQ(ai.saveData, nullptr);
    EXPECT_EQ(QMSaveRegistry::Find("KohenzigAgroSaveDataIsBought"), nullptr);
    EXPECT_EQ(ai.upgradedMaxSpeed, ai.baseMaxSpeed);
    EXPECT_FLOAT_EQ(ai.upgradedNitroTime, ai.baseNitroTime);
}

TEST_F(CarTest, TheBodyFollowsTheDeviceQuality)
{
    auto carOwned = MakeCar(CarType::Apex500, CarCategory::Amateur);
    Car& car = *carOwned;
    // The keys are mere markers that tell which reference came back; no body is loaded.
    car.prefabReferenceHQ.runtimeKey = "hq";
    car.prefabReferenceMQ.runtimeKey = "mq";
    car.prefabReferenceLQ.runtimeKey = "lq";
    // An unknown quality gets the same body as the low one.
    const std::pair<GraphicalQuality, const char*> cases[] = {{GraphicalQuality::Unknown, "lq"},
                                                              {GraphicalQuality::Low, "lq"},
                                                              {GraphicalQuality::Medium, "mq"},
                                                              {GraphicalQuality::Flapship, "hq"}};
    for (const auto& [quality, key] : cases)
    {
        QualityManager::SetDeviceQuality(quality);
        EXPECT_EQ(car.GetCarPrefab().runtimeKey, key);
    }
}
} // namespace
