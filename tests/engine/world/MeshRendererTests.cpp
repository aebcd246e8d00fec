/*
 * Checks how MeshRenderer separates shared material assets from a renderer's own ones, what
 * surface() reports from them, and how bounds() follows the transform. Bodies made by the fixture
 * point at the same two materials, so a change that leaks from one car shows up in the asset or in
 * the other car.
 */
#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/MeshRenderer.h"

namespace
{
using namespace engine;

class MeshRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        paint.name = "Paint";
        paint.color = Color::red();
        glass.name = "Lights";
        glass.color = Color::grey();
    }
    void TearDown() override { Engine::ResetAll(); }

    // The renderers hold raw pointers to the fixture's materials. These outlive them, because
    // TearDown resets the engine before the fixture's members are destroyed.
    MeshRenderer* MakeBody(const char* _name)
    {
        auto* r = GameObject::Create(_name)->AddComponent<MeshRenderer>();
        r->sharedMaterials = {&paint, &glass};
        return r;
    }

    Material paint;
    Material glass;
};

TEST_F(MeshRendererTest, PaintingOneCarLeavesTheAssetAndOtherCarsAlone)
{
    MeshRenderer* a = MakeBody("CarA");
    MeshRenderer* b = MakeBody("CarB");
    // Read the list, change an entry, write the list back.
    std::vector<Material*> list = a->materials();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0], &paint);
    list[0]->color = Color::blue();
    // Writing back the renderer's own copies must keep them as they are, not copy them again.
    a->SetMaterials(list);
    EXPECT_EQ(a->materials()[0]->color, Color::blue());
    // surface() takes its colour from the first material of the list.
    EXPECT_EQ(a->surface().color, Color::blue());
    EXPECT_EQ(paint.color, Color::red());
    EXPECT_EQ(b->surface().color, Color::red());
    // The copies are made once.
    EXPECT_EQ(a->materials()[0], list[0]);
}

TEST_F(MeshRendererTest, TheEmissionKeywordLightsTheSurface)
{
    MeshRenderer* r = MakeBody("Car");
    r->SetMaterials({&glass});
    EXPECT_EQ(r->surface().emission, Color::black());
    Material* lights = r->materials()[0];
    lights->EnableKeyword("_EMISSION");
    lights->SetColor("_EmissionColor", Color::red());
    EXPECT_EQ(r->surface().emission, Color::red());
    // The keyword alone decides: the emission goes back to black without _EmissionColor being
    // touched.
    lights->DisableKeyword("_EMISSION");
    EXPECT_EQ(r->surface().emission, Color::black());
    // An empty list is allowed and gives a plain white surface.
    r->SetMaterials({});
    EXPECT_EQ(r->surface().color, Color::white());
}

TEST_F(MeshRendererTest, BoundsFollowTheObjectsPlaceAndScale)
{
    MeshRenderer* strip = MakeBody("Strip");
    strip->transform()->SetPosition({0, -0.05f, 90});
    strip->transform()->SetLocalScale({8, 0.1f, 200});
    Bounds b = strip->bounds();
    // Extents are half sizes: a scale of 8 gives 4 and 200 gives 100. Along z the box runs from
    // -10 to 190, so the point at -9 is just inside.
    EXPECT_NEAR(b.center.z, 90.0f, 1e-3);
    EXPECT_NEAR(b.extents.x, 4.0f, 1e-3);
    EXPECT_NEAR(b.extents.z, 100.0f, 1e-3);
    EXPECT_TRUE(b.Contains({3.9f, 0.0f, -9.0f}));
}

} // namespace
