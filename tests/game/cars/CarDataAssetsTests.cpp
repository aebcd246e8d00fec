/*
 * Walks the started roster and holds its cars, upgrade tables, catalogues and wheel assets to the
 * counts, orders and bindings that the game code needs. SetUp builds a roster for each test after
 * clearing the data-error count, so a test that asserts a count of zero also judges the loading of
 * the roster. AllCars flattens the nested tier and category maps for the per-car checks, and
 * FullyUpgraded adds a tier's whole table to a car's base figures. The body and wheel tests go one
 * step further: they load each prefab, instantiate it and inspect the copy.
 */
#include <algorithm>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Material.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/DataErrors.h"
#include "engine/scene/Prefab.h"
#include "engine/world/MeshRenderer.h"
#include "game/Scripts/Cars/BodyColourChanger.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarLights.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarTyreData.h"
#include "game/Scripts/Cars/CarUpgradeData.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarWheelsData.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Cars/StockWheelsData.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "tests/game/cars/CarsFixture.h"

// The designer data of the cars, checked against what the code and the drive model rely on.
namespace
{
// FullyUpgraded and the upgrade table test both loop over this list, so a kind missing here would
// drop out of the totals and the checks without any failure.
constexpr UpgradePurchaseType kinds[] = {UpgradePurchaseType::Engine, UpgradePurchaseType::Turbo,
                                         UpgradePurchaseType::Intake, UpgradePurchaseType::Nitro,
                                         UpgradePurchaseType::Body,   UpgradePurchaseType::Transmission};

// The count-down can start only while a car's top speed is at most this (the pre-start rev cap of 40).
constexpr int highestStartableTopSpeed = 442;

// The order of the members matters: FullyUpgraded fills them by position, the rating first and the
// top speed second.
struct Figures
{
    int rating = 0;
    int topSpeed = 0;
};

// The car with every stage of its tier's table fitted.
Figures FullyUpgraded(const Car& _car, const CarUpgradeData& _table)
{
    // Starts from the base figures and not from the upgraded ones, because those of Rookie and Pro
    // cars already hold their minimum stages, which would then count twice.
    Figures f{_car.baseTier, _car.baseMaxSpeed};
    for (UpgradePurchaseType kind : kinds)
        for (const CarUpgradeLevel& level : _table.GetUpgradeListFromType(kind))
        {
            // A stage holds an increment and not a new total, so five stages of 2 raise the rating
            // by 10.
            f.rating += level.tierChange;
            f.topSpeed += level.topSpeedChange;
        }
    return f;
}

// The tests read the roster without a null check of their own, because a failed assertion in SetUp
// makes googletest skip the test body.
class CarDataAssetsTest : public CarsFixture
{
protected:
    void SetUp() override
    {
        CarsFixture::SetUp();
        // Cleared after the base set-up and before the roster starts: errors left by an earlier
        // test are dropped, while those raised by loading the roster still count.
        engine::DataErrors::Clear();
        roster = StartRoster(TutorialStep::FirstStart);
        ASSERT_NE(roster, nullptr);
    }

    // Copies pointers and not cars, so the result shows the roster's own objects and must not be
    // used to free them. A type appears once for each category that lists it.
    std::vector<Car*> AllCars() const
    {
        std::vector<Car*> out;
        for (const auto& [tier, byCategory] : roster->userPlayableCars)
            for (const auto& [category, list] : byCategory)
                out.insert(out.end(), list.begin(), list.end());
        return out;
    }

    // Set anew in SetUp for each test and not freed by this class.
    CarsManager* roster = nullptr;
};

// Compares three statements of a car's place: the list it sits in, its own tier and category, and
// the tier its type maps to. The lists are read with at(), so each tier must have an entry for all
// three categories, even where the list is empty.
TEST_F(CarDataAssetsTest, EveryTierHasItsCarsInTheirOwnFoldersWithRookieAndProOnlyInTheFirstTwo)
{
    // Checked before any other call, so a count above zero here comes from starting the roster.
    EXPECT_EQ(engine::DataErrors::Count(), 0u);
    for (const auto& [tier, byCategory] : roster->userPlayableCars)
    {
        const auto& amateurs = byCategory.at(CarCategory::Amateur);
        EXPECT_FALSE(amateurs.empty()) << static_cast<int>(tier);
        for (CarCategory category : {CarCategory::Rookie, CarCategory::Pro})
        {
            const auto& list = byCategory.at(category);
            // Relies on the tiers being numbered in order. The higher tiers must have empty lists,
            // and the continue skips the comparison below, which would ask for a twin of each
            // Amateur car.
            if (tier > CarTiers::Tier2)
            {
                EXPECT_TRUE(list.empty());
                continue;
            }
            // One Rookie and one Pro version of every Amateur car, no other.
            ASSERT_EQ(list.size(), amateurs.size());
            // Compares by index, so the twins must also stand in the same order as the Amateur
            // cars. The size assertion above keeps amateurs[i] in range.
            for (std::size_t i = 0; i < list.size(); ++i)
                EXPECT_EQ(list[i]->carType, amateurs[i]->carType);
        }
        for (const auto& [category, list] : byCategory)
            for (const Car* car : list)
            {
                EXPECT_EQ(car->tier, tier) << car->name;
                EXPECT_EQ(car->category, category) << car->name;
                EXPECT_EQ(CarsManager::GetCarTierFromType(car->carType), tier) << car->name;
                EXPECT_FALSE(car->isAI) << car->name;
            }
    }
    // Every car type is on sale as an Amateur car; the tutorial's dealership needs four in tier 1.
    std::set<CarType> types;
    // The set merges the Rookie and Pro versions with the Amateur car of the same type, so the
    // count is one of types and not of cars.
    for (const Car* car : AllCars())
        types.insert(car->carType);
    EXPECT_EQ(types.size(), 16u);
    EXPECT_GE(roster->userPlayableCars.at(CarTiers::Tier1).at(CarCategory::Amateur).size(), 4u);
}

// Loads each distinct body once and checks that the controller has its rotating part, two wheel
// mounts a side and all four stock wheels bound.
TEST_F(CarDataAssetsTest, EveryCarsBodyLoadsAtEveryQualityWithItsWheels)
{
    std::set<std::string> checked;
    for (const Car* car : AllCars())
        for (const engine::AssetReference* body :
             {&car->prefabReferenceHQ, &car->prefabReferenceMQ, &car->prefabReferenceLQ})
        {
            EXPECT_FALSE(body->assetGUID.empty()) << car->name;
            // insert reports false for a key already seen, as happens when the versions of one car
            // type share a body. The GUID check stands above this line so that it still runs for
            // each car.
            if (!checked.insert(body->runtimeKey).second)
                continue;
            std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load(body->runtimeKey);
            ASSERT_NE(prefab, nullptr) << body->runtimeKey;
            engine::GameObject* copy = prefab->Instantiate();
            ASSERT_NE(copy, nullptr) << body->runtimeKey;
            auto* controller = copy->GetComponent<CarController>();
            ASSERT_NE(controller, nullptr) << body->runtimeKey;
            EXPECT_NE(controller->rotationPart, nullptr) << body->runtimeKey;
            EXPECT_EQ(controller->rightSideWheels.size(), 2u) << body->runtimeKey;
            EXPECT_EQ(controller->leftSideWheels.size(), 2u) << body->runtimeKey;
            for (const auto* side : {&controller->rightSideWheels, &controller->leftSideWheels})
                for (engine::Transform* mount : *side)
                {
                    ASSERT_NE(mount, nullptr) << body->runtimeKey;
                    // A mount needs a child because the first child is taken as the fitted wheel
                    // further down.
                    EXPECT_GE(mount->childCount(), 1) << body->runtimeKey;
                }
            for (engine::GameObject* stock :
                 {controller->stockFL, controller->stockFR, controller->stockRL, controller->stockRR})
                EXPECT_NE(stock, nullptr) << body->runtimeKey;
            // Ties the order of the mounts to the stock wheels. Two right-hand mounts in the wrong
            // order would pass the counts above but fail here.
            EXPECT_EQ(controller->rightSideWheels[0]->GetChild(0)->gameObject(), controller->stockFR);
            // The unique_ptr covers the prefab only. The instantiated copy is a separate object
            // and has to be destroyed by hand before the next body is loaded.
            engine::Destroy(copy);
        }
    // 16 car types with 3 qualities each give 48 different keys. Fewer means that two types or two
    // qualities share a body, more means that a version has one of its own.
    EXPECT_EQ(checked.size(), 48u); // one body per quality for each car type
    EXPECT_EQ(engine::DataErrors::Count(), 0u);
}

// What the race and the garage drive on a car: its paint, its lights and its five sound sources.
TEST_F(CarDataAssetsTest, EveryCarsBodyCarriesItsPaintLightsAndSoundsBound)
{
    std::set<std::string> checked;
    for (const Car* car : AllCars())
        for (const engine::AssetReference* body :
             {&car->prefabReferenceHQ, &car->prefabReferenceMQ, &car->prefabReferenceLQ})
        {
            // Each body is examined once, however many cars refer to it.
            if (!checked.insert(body->runtimeKey).second)
                continue;
            const std::string& key = body->runtimeKey;
            std::unique_ptr<engine::Prefab> prefab = engine::Prefab::Load(key);
            ASSERT_NE(prefab, nullptr) << key;
            engine::GameObject* copy = prefab->Instantiate();
            auto* controller = copy->GetComponent<CarController>();
            ASSERT_NE(controller, nullptr) << key;

            ASSERT_FALSE(controller->bodyColourChangers.empty()) << key;
            for (BodyColourChanger* paint : controller->bodyColourChangers)
            {
                ASSERT_NE(paint, nullptr) << key;
                ASSERT_NE(paint->meshRendererToChange, nullptr) << key;
                // The colour is chosen for round fractions: 0x33 is 51 of 255 or 0.2, 0x66 is 102
                // or 0.4 and 0x99 is 153 or 0.6. The painted slot must hold exactly these, with
                // full alpha.
                paint->ChangeColour("#336699");
                const auto& materials = paint->meshRendererToChange->materials();
                // Must stop the test before the slot is read below, since an index past the end
                // would read outside the list. The cast keeps the comparison between signed
                // numbers.
                ASSERT_LT(paint->bodyColourMaterialIndex, static_cast<int>(materials.size())) << key;
                EXPECT_EQ(materials[paint->bodyColourMaterialIndex]->color,
                          engine::Color(0.2f, 0.4f, 0.6f, 1.0f))
                    << key;
            }

            // The lights are switched on through the component and judged by the emission of the
            // renderer, so a component bound to the wrong mesh is noticed.
            CarLights* lights = controller->lights;
            ASSERT_NE(lights, nullptr) << key;
            ASSERT_NE(lights->meshRendererToChange, nullptr) << key;
            lights->SetLightsEnabled(true);
            EXPECT_GT(lights->meshRendererToChange->surface().emission.r, 0.0f)
                << key << ": the head lights light up";
            ASSERT_TRUE(lights->hasBrakesMaterial) << key;
            // The brake lights have a renderer of their own only if usesSeparateRenderers is set.
            // Otherwise they share the one of the head lights.
            engine::MeshRenderer* brakes =
                lights->usesSeparateRenderers ? lights->brakeRenderer : lights->meshRendererToChange;
            ASSERT_NE(brakes, nullptr) << key;
            lights->SetBrakesEnabled(true);
            EXPECT_GT(brakes->surface().emission.r, 0.0f) << key << ": the brake lights light up";

            // A set drops duplicates: if two of the five fields were bound to the same source, the
            // size would be 4.
            std::set<engine::AudioSource*> sources;
            for (engine::AudioSource* source :
                 {controller->engineAudioSource, controller->nitroAudioSource,
                  controller->switchGearAudioSource, controller->dumpValveAudioSource,
                  controller->wheelSpinAudioSource})
            {
                ASSERT_NE(source, nullptr) << key;
                // A source that plays by itself would sound as soon as the body is created, before
                // the controller asks for it.
                EXPECT_FALSE(source->playOnAwake) << key;
                sources.insert(source);
            }
            EXPECT_EQ(sources.size(), 5u) << key << ": every sound has a source of its own";
            engine::Destroy(copy);
        }
    EXPECT_EQ(checked.size(), 48u);
    EXPECT_EQ(engine::DataErrors::Count(), 0u);
}

// Keeps the lowest fresh and the highest full rating of each tier, then compares neighbouring
// tiers in four pairs, 0 with 1 up to 3 with 4. If tier 0 reaches 150 fully upgraded, the weakest
// fresh car of tier 1 needs at least 151.
TEST_F(CarDataAssetsTest, TiersAreOrderedByRatingAndEveryCarCanStartARace)
{
    // A fresh roster: Amateur cars at their base, Rookie and Pro cars at their minimum stages.
    std::map<CarTiers, int> lowestFresh, highestFull;
    for (const Car* car : AllCars())
    {
        const CarUpgradeData* table = roster->GetCarUpgradeData(car->tier);
        ASSERT_NE(table, nullptr);
        Figures full = FullyUpgraded(*car, *table);
        EXPECT_LE(full.topSpeed, highestStartableTopSpeed) << car->name;
        EXPECT_GE(car->upgradedTierRating, car->baseTier) << car->name;
        // For whole numbers this means at most the full rating: with a full rating of 100, a car
        // at 100 passes and one at 101 fails.
        EXPECT_LT(car->upgradedTierRating, full.rating + 1) << car->name;
        if (!lowestFresh.contains(car->tier))
        {
            // Extreme starting values let the first car replace both. Without them the map would
            // start at 0 and the minimum would stay there for positive ratings.
            lowestFresh[car->tier] = std::numeric_limits<int>::max();
            highestFull[car->tier] = std::numeric_limits<int>::min();
        }
        lowestFresh[car->tier] = std::min(lowestFresh[car->tier], car->upgradedTierRating);
        highestFull[car->tier] = std::max(highestFull[car->tier], full.rating);
    }
    // Every car of a tier, even unupgraded, outrates every car of the tier below, even fully upgraded.
    for (int t = 0; t + 1 < 5; ++t)
        EXPECT_GT(lowestFresh[static_cast<CarTiers>(t + 1)], highestFull[static_cast<CarTiers>(t)])
            << "tier " << t;

    // Within the Amateur list of a tier the cars climb in rating, top speed and price.
    for (const auto& [tier, byCategory] : roster->userPlayableCars)
    {
        const auto& list = byCategory.at(CarCategory::Amateur);
        // Starts at 1 because each car is compared with the one before it. Rating and price must
        // rise strictly, while two neighbours may share a top speed.
        for (std::size_t i = 1; i < list.size(); ++i)
        {
            EXPECT_GT(list[i]->baseTier, list[i - 1]->baseTier) << list[i]->name;
            EXPECT_GE(list[i]->baseMaxSpeed, list[i - 1]->baseMaxSpeed) << list[i]->name;
            EXPECT_GT(list[i]->baseCurrencyPurchasePrice, list[i - 1]->baseCurrencyPurchasePrice)
                << list[i]->name;
        }
    }
}

// Both tables are held to the same shape. Stages count from 0, so the last one is 4 for most kinds
// and 2 for nitro.
TEST_F(CarDataAssetsTest, UpgradeTablesHaveFiveStagesOfEachKindAndThreeOfNitro)
{
    for (const CarUpgradeData* table : {roster->globalCarUpgradeData, roster->globalCarUpgradeDataT2})
    {
        ASSERT_NE(table, nullptr);
        for (UpgradePurchaseType kind : kinds)
        {
            const auto& list = table->GetUpgradeListFromType(kind);
            EXPECT_EQ(list.size(), kind == UpgradePurchaseType::Nitro ? 3u : 5u);
            for (std::size_t i = 1; i < list.size(); ++i)
            {
                // Both prices must rise from stage to stage; an equal price fails as well.
                EXPECT_GT(list[i].baseCurrencyPrice, list[i - 1].baseCurrencyPrice);
                EXPECT_GT(list[i].premiumCurrencyPrice, list[i - 1].premiumCurrencyPrice);
            }
            for (const CarUpgradeLevel& level : list)
            {
                // A stage that added nothing would leave the rating where it was after a purchase.
                EXPECT_GT(level.tierChange, 0);
                // The amount is taken off the car's mass, so a lighter car is written as a
                // positive number and a negative one would make it heavier.
                EXPECT_GE(level.massChange, 0.0f);
            }
        }
    }
}

TEST_F(CarDataAssetsTest, TheCatalogueCoversEveryCarTypeAndEveryDefaultPaint)
{
    const GlobalCarData* names = roster->globalCarData;
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->globalDataList.size(), 16u);
    EXPECT_EQ(names->globalDataList[0].carManufacturer, "Apex");
    EXPECT_EQ(names->globalDataList[0].carModel, "500");
    // TrySetEnums runs on a copy so that the loaded types stay untouched for the comparison. The
    // test passes only if the call leaves each type as it was stored.
    GlobalCarData copy = *names;
    copy.TrySetEnums();
    for (std::size_t i = 0; i < copy.globalDataList.size(); ++i)
        EXPECT_EQ(copy.globalDataList[i].type, names->globalDataList[i].type) << i;

    const CarPaints* paints = roster->globalCarPaints;
    ASSERT_NE(paints, nullptr);
    ASSERT_FALSE(paints->baseCarPaints.empty());
    // The first paint is what a bought car gets when its default colour is not in the list, so it
    // must cost nothing.
    EXPECT_EQ(paints->baseCarPaints[0].baseCurrencyPrice, 0);
    // Accepts six upper-case digits only: "#1F5FAF" matches, "#1f5faf" and "#FFF" do not.
    const std::regex hex("^#[0-9A-F]{6}$");
    for (const auto& paint : paints->baseCarPaints)
        EXPECT_TRUE(std::regex_match(paint.hexColour, hex)) << paint.hexColour;
    // The colours are compared as plain strings. As the listed ones are upper case, a car's
    // default colour must be written that way too.
    for (const Car* car : AllCars())
        EXPECT_TRUE(std::any_of(paints->baseCarPaints.begin(), paints->baseCarPaints.end(),
                                [&](const CarPaints::PaintData& _p)
                                { return _p.hexColour == car->defaultColour; }))
            << car->name;

    const CarTyreData* tyres = roster->globalCarTyreData;
    ASSERT_NE(tyres, nullptr);
    ASSERT_FALSE(tyres->tyreDatas.empty());
    EXPECT_EQ(tyres->tyreDatas[0].tyreType, CarTyreType::Base);
    // Runs one way only: a tyre in the catalogue needs a material, but a material without a
    // catalogue entry passes.
    for (const auto& tyre : tyres->tyreDatas)
        EXPECT_TRUE(std::any_of(roster->tyreMats.begin(), roster->tyreMats.end(),
                                [&](const CarsManager::WheelMaterial& _m)
                                { return _m.tyreType == tyre.tyreType; }));

    ASSERT_NE(roster->globalStockWheelsData, nullptr);
    // Looks up by type, so a car type without an entry in the stock wheel list fails here and
    // names the car.
    for (const Car* car : AllCars())
        EXPECT_NE(roster->GetStockWheelFromType(car->carType), nullptr) << car->name;
    ASSERT_NE(roster->globalCarWheelsData, nullptr);
    for (const auto& rim : roster->globalCarWheelsData->globalWheelsList)
        EXPECT_NE(roster->GetCarWheelFromType(rim.type), nullptr);
}

// Requests the wheel prefabs and tyre materials first and lets the frames run afterwards, with the
// results gathered by the callbacks.
TEST_F(CarDataAssetsTest, EveryWheelAndTyreLoadsThroughTheAssetLoader)
{
    std::vector<engine::AssetReference> prefabs, materials;
    for (const auto& wheel : roster->carWheels)
        prefabs.push_back(wheel.asset);
    for (const auto& stock : roster->globalStockWheelsData->globalStockWheelsList)
        prefabs.push_back(stock.wheelPrefab);
    for (const auto& tyre : roster->tyreMats)
        materials.push_back(tyre.asset);

    // The callbacks capture both counters by reference, so they have to run before this function
    // returns.
    int loaded = 0, failed = 0;
    for (const auto& reference : prefabs)
        engine::AssetLoader::LoadPrefabAsync(
            reference,
            [&](engine::AsyncStatus _s, engine::Prefab* _p)
            {
                // A success without a prefab counts as a failure, because the copy below is made
                // from the pointer.
                if (_s != engine::AsyncStatus::Succeeded || !_p)
                {
                    ++failed;
                    return;
                }
                ++loaded;
                // A prefab without a CarWheel counts as loaded and skips the rim checks.
                engine::GameObject* copy = _p->Instantiate();
                // An aftermarket rim carries its four sizes and three finishes.
                if (auto* wheel = copy->GetComponent<CarWheel>())
                {
                    EXPECT_NE(wheel->type, CarRimType::Stock);
                    for (const CarWheel::Wheel* size :
                         {&wheel->sizeSmall, &wheel->sizeMedium, &wheel->sizeLarge, &wheel->sizeExtraLarge})
                    {
                        EXPECT_NE(size->mainObject, nullptr);
                        EXPECT_NE(size->tyreRenderer, nullptr);
                        EXPECT_NE(size->rimRenderer, nullptr);
                    }
                    EXPECT_NE(wheel->matteMaterial, nullptr);
                    EXPECT_NE(wheel->darkInsideMaterial, nullptr);
                    EXPECT_NE(wheel->metallicMaterial, nullptr);
                }
            });
    for (const auto& reference : materials)
        engine::AssetLoader::LoadMaterialAsync(
            reference, [&](engine::AsyncStatus _s, engine::Material* _m)
            { (_s == engine::AsyncStatus::Succeeded && _m) ? ++loaded : ++failed; });
    // Gives the loader two frames to answer the requests made above. The counters are read only
    // after that.
    host.Frames(2);
    EXPECT_EQ(failed, 0);
    // Also notices a callback that did not run: failed would still be 0, but loaded would fall
    // short of the number of requests.
    EXPECT_EQ(loaded, static_cast<int>(prefabs.size() + materials.size()));
    EXPECT_EQ(roster->carWheels.size(), 10u);
    EXPECT_EQ(roster->tyreMats.size(), 17u);
    EXPECT_EQ(engine::DataErrors::Count(), 0u);
}
} // namespace
