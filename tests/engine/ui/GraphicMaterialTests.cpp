/*
 * Builds a draw list from two images, one plain and one that overrides its material, and checks
 * that each draw item carries the material its graphic returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "engine/assets/Material.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace
{
// An image that draws with its own stencil test, the way a game-side graphic overrides the material.
class StencilImage : public Image
{
public:
    // The first call makes the copy and later calls return the same one, so the pointer in a draw
    // item stays valid as long as this component lives. The call to the base version is qualified,
    // since a plain call would recurse.
    const Material* materialForRendering() const override
    {
        if (!own)
        {
            own = Image::materialForRendering()->Clone();
            own->SetInt("_StencilComp", 3);
        }
        return own.get();
    }

private:
    // It is mutable because the copy is made inside a const method.
    mutable std::unique_ptr<Material> own;
};

class GraphicMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::ResetAll(); }
    void TearDown() override { Engine::ResetAll(); }
};
} // namespace

TEST_F(GraphicMaterialTest, DrawItemsCarryTheMaterialEachGraphicAsksFor)
{
    GameObject* canvas = UiTestScene::Canvas();
    UiTestScene::Rect("plain", canvas->transform(), {}, {100, 100})->gameObject()->AddComponent<Image>();
    UiTestScene::Rect("stencil", canvas->transform(), {}, {100, 100})
        ->gameObject()
        ->AddComponent<StencilImage>();

    std::vector<UIDrawItem> items = CanvasRenderList::Build();
    ASSERT_EQ(items.size(), 2u);
    ASSERT_NE(items[0].material, nullptr);
    // Addresses are compared here: a plain image shares the one default material, so a copy with
    // equal values would fail.
    EXPECT_EQ(items[0].material, &Graphic::defaultMaterial());
    EXPECT_EQ(items[0].material->GetInt("_StencilComp"), 8);
    ASSERT_NE(items[1].material, nullptr);
    EXPECT_EQ(items[1].material->GetInt("_StencilComp"), 3);
    // The override works on a copy: the shared default keeps its test.
    EXPECT_EQ(Graphic::defaultMaterial().GetInt("_StencilComp"), 8);
}
