/*
 * Checks what can be seen of a car without driving it: paint, lamps and wheels. The paint and lamp
 * tests build a renderer with two materials by hand and then look at the renderer's own copies,
 * while the wheel tests use a bare body with four empty mounts. SpawnWheels works from the
 * catalogue behind the static CarsManager::Instance, so LoadCatalogue has to run before a test can
 * expect custom rims. The test that leaves it out expects the body's stock wheels instead.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/scene/Prefab.h"
#include "engine/world/MeshRenderer.h"
#include "game/Scripts/Cars/BodyColourChanger.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarLights.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarWheel.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Utility/ColorX.h"
#include "tests/game/drive/DriveFixture.h"

namespace
{
using engine::Color;
using engine::GameObject;

class CarVisualsTest : public DriveFixture
{
protected:
    // The static pointer outlives the test, so a catalogue left in it would reach the test that
    // expects none.
    void TearDown() override
    {
        CarsManager::Instance = nullptr;
        DriveFixture::TearDown();
    }

    // A body with two wheel mounts a side, as the garage and the race spawn them.
    CarController* SpawnBody()
    {
        CarController* body = GameObject::Create("Body")->AddComponent<CarController>();
        for (int i = 0; i < 2; ++i)
        {
            // The first letter of a mount's name marks its side; the rim test reads it back to
            // know the sign of the offset.
            body->rightSideWheels.push_back(
                GameObject::Create("R" + std::to_string(i), body->transform())->transform());
            body->leftSideWheels.push_back(
                GameObject::Create("L" + std::to_string(i), body->transform())->transform());
        }
        body->stockFL = GameObject::Create("FL", body->transform());
        body->customWheelsOffset = engine::Vector3{0.3f, 0.1f, 0.0f};
        return body;
    }

    // The roster's catalogue from the game's own data: rim assets and tyre materials.
    void LoadCatalogue()
    {
        prefab = engine::Prefab::Load("Prefabs/Cars/CarsManager.prefab.json");
        ASSERT_TRUE(prefab);
        CarsManager::Instance = prefab->Instantiate()->GetComponent<CarsManager>();
        ASSERT_NE(CarsManager::Instance, nullptr);
    }

    // Held by the fixture so that the loaded prefab lasts as long as the test, not just until
    // LoadCatalogue returns.
    std::unique_ptr<engine::Prefab> prefab;
};

TEST_F(CarVisualsTest, ColourTextsOutsideTheFourHexFormsShowMagenta)
{
    const Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_EQ(ColorX::GetColourFromHexValue("#F00"), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // A short digit is doubled, so alpha 8 reads as 88, which is 136 / 255 or about 0.53 in both
    // forms.
    EXPECT_EQ(ColorX::GetColourFromHexValue("#00FF0088").a, ColorX::GetColourFromHexValue("#0F08").a);
    // A missing #, five or seven digits, or a letter past F must each give magenta.
    for (const char* bad : {"", "FF0000", "#12345", "#GG0000", "#1234567"})
        EXPECT_EQ(ColorX::GetColourFromHexValue(bad), magenta) << bad;
}

TEST_F(CarVisualsTest, PaintGoesOnTheBodysOwnCopyOfItsPaintMaterial)
{
    engine::Material paint;
    engine::Material glass;
    auto* renderer = GameObject::Create("Shell")->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {&glass, &paint};
    auto* changer = renderer->gameObject()->AddComponent<BodyColourChanger>();
    changer->meshRendererToChange = renderer;
    changer->bodyColourMaterialIndex = 1;
    changer->ChangeColour("#0000FF");
    EXPECT_EQ(renderer->materials()[1]->color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // The shared material stays white because the paint goes on the renderer's copy; writing to
    // the shared one would recolour every renderer that uses it.
    EXPECT_EQ(paint.color, Color::white());
    // The renderer has two slots, so index 5 matches none and the call must leave the earlier blue
    // alone.
    changer->bodyColourMaterialIndex = 5;
    changer->ChangeColour("#FF0000");
    EXPECT_EQ(renderer->materials()[1]->color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(CarVisualsTest, LightsSwitchEmissionAndDefaultOffKeepsAnEarlierSwitch)
{
    engine::Material lamp;
    engine::Material brake;
    auto* renderer = GameObject::Create("Shell")->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {&lamp, &brake};
    auto* lights = renderer->gameObject()->AddComponent<CarLights>();
    lights->meshRendererToChange = renderer;
    lights->brakesMaterialIndex = 1;
    lights->groundLightsObject = GameObject::Create("Ground");
    lights->SetLightsEnabled(true);
    // The default has to give way to a switch made before it, so the lamps stay lit.
    lights->TrySetDefaultOff();
    engine::Material* lampCopy = renderer->materials()[0];
    EXPECT_TRUE(lampCopy->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(lampCopy->GetColor(CarLights::EmissionProperty()), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(lights->groundLightsObject->activeSelf());
    // Lamps and brakes share one renderer, so switching the lamps must not light the brake slot.
    EXPECT_FALSE(renderer->materials()[1]->IsKeywordEnabled("_EMISSION"));
    lights->SetBrakesEnabled(true);
    EXPECT_EQ(renderer->materials()[1]->GetColor(CarLights::EmissionProperty()),
              (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // With the flag cleared the call does nothing, so the emission switched on above stays on
    // although false is passed.
    lights->hasBrakesMaterial = false;
    lights->SetBrakesEnabled(false);
    EXPECT_TRUE(renderer->materials()[1]->IsKeywordEnabled("_EMISSION"));
}

TEST_F(CarVisualsTest, RimsSitMirroredAndTheSameTypeIsRestyledNotRespawned)
{
    LoadCatalogue();
    CarController* body = SpawnBody();
    // Size number 2 selects the large set of each wheel; 7, further down, shows the small one.
    body->SpawnWheels(CarRimType::EightSpokeBevel, CarAlloyMaterial::Metallic, CarTyreType::Base, 2);
    Seconds(0.1, 1.0 / 60.0);
    ASSERT_EQ(body->currentSpawnedWheels.size(), 4u);
    EXPECT_FALSE(body->stockFL->activeSelf());
    ASSERT_NE(body->currentTyreMaterial, nullptr);
    for (CarWheel* wheel : body->currentSpawnedWheels)
    {
        const bool left = wheel->transform()->parent()->gameObject()->name[0] == 'L';
        EXPECT_FLOAT_EQ(wheel->transform()->localPosition().x, left ? -0.3f : 0.3f);
        EXPECT_FLOAT_EQ(wheel->transform()->localPosition().y, 0.1f);
        EXPECT_EQ(wheel->currentRimMaterial, wheel->metallicMaterial);
        EXPECT_EQ(wheel->currentWheel.mainObject, wheel->sizeLarge.mainObject);
    }
    // The left side's minus sign must not be written back to the field, or the next spawn would
    // start from a flipped offset.
    EXPECT_FLOAT_EQ(body->customWheelsOffset.x, 0.3f);

    // The pointers are kept to compare identity: a second call with the same type must reuse these
    // objects and change just their size and alloy.
    const std::vector<CarWheel*> first = body->currentSpawnedWheels;
    body->SpawnWheels(CarRimType::EightSpokeBevel, CarAlloyMaterial::Matte, CarTyreType::Base, 7);
    Seconds(0.1, 1.0 / 60.0);
    EXPECT_EQ(body->currentSpawnedWheels, first);
    for (CarWheel* wheel : body->currentSpawnedWheels)
    {
        EXPECT_EQ(wheel->currentWheel.mainObject, wheel->sizeSmall.mainObject);
        EXPECT_EQ(wheel->currentRimMaterial, wheel->matteMaterial);
    }

    // A different type replaces the wheels. Old ones left in the list would make the count 8.
    body->SpawnWheels(CarRimType::FiveSpokeCurved, CarAlloyMaterial::Matte, CarTyreType::Base, 0);
    Seconds(0.1, 1.0 / 60.0);
    ASSERT_EQ(body->currentSpawnedWheels.size(), 4u);
    for (CarWheel* wheel : body->currentSpawnedWheels)
        EXPECT_EQ(wheel->type, CarRimType::FiveSpokeCurved);
}

TEST_F(CarVisualsTest, WithoutAWheelAssetTheBodysOwnWheelsShow)
{
    CarController* body = SpawnBody();
    body->SpawnStockWheels(nullptr);
    EXPECT_TRUE(body->stockFL->activeSelf());
    // No catalogue is loaded in this test, so there is no rim to fit and the stock wheels must
    // stay visible.
    body->SpawnWheels(CarRimType::EightSpokeBevel, CarAlloyMaterial::Matte, CarTyreType::Base, 1);
    EXPECT_TRUE(body->stockFL->activeSelf());
    body->SetActiveLeftSideWheels(false);
    EXPECT_FALSE(body->leftSideWheels[0]->gameObject()->activeSelf());
    EXPECT_TRUE(body->rightSideWheels[0]->gameObject()->activeSelf());
}
} // namespace
