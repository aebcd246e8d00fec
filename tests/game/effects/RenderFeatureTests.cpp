/*
 * Checks two rendering pieces through the state they leave behind, without looking at pixels. The
 * first test compares an inverted mask's material with the shared default and with what the canvas
 * draw list carries. The second sends cameras through the pipeline with motion blur off, on and
 * then disabled, reading the pass's history texture and flags along the way.
 */
#include <memory>

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/RenderPipeline.h"
#include "game/Scripts/Rendering/InvertedMask.h"
#include "game/Scripts/Rendering/MotionBlurFeature.h"
#include "game/Scripts/Rendering/MotionBlurRenderPass.h"
#include "tests/game/device/DeviceFixture.h"

namespace
{
using RenderFeatureTest = DeviceFixture;

TEST_F(RenderFeatureTest, AnInvertedMaskDrawsWithTheStencilTestNotEqual)
{
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go =
        engine::GameObject::CreateWith<engine::RectTransform>("Hole", canvas->transform());
    static_cast<engine::RectTransform*>(go->transform())->SetSizeDelta({100, 100});
    auto* mask = go->AddComponent<InvertedMask>();

    const engine::Material* material = mask->materialForRendering();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetInt("_StencilComp"), 6);
    // The shared default still holds 8, so the mask has changed a copy of its own and other
    // graphics are unaffected.
    EXPECT_EQ(engine::Graphic::defaultMaterial().GetInt("_StencilComp"), 8);
    // One copy per image, not one per draw.
    EXPECT_EQ(mask->materialForRendering(), material);

    std::vector<engine::UIDrawItem> items = engine::CanvasRenderList::Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].material, material);
}

TEST_F(RenderFeatureTest, MotionBlurOnlyAsksForAFreshHistoryWhileSwitchedOff)
{
    engine::Material blend;
    auto feature = std::make_unique<MotionBlurFeature>();
    feature->settings.materialToBlit = &blend;
    auto* added = static_cast<MotionBlurFeature*>(engine::RenderPipeline::AddFeature(std::move(feature)));
    MotionBlurRenderPass* pass = added->blurRenderPass.get();
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->profilerTag, "Motion Blur Pass");
    EXPECT_EQ(pass->renderPassEvent, engine::RenderPassEvent::AfterRendering);

    engine::CameraRenderData preview;
    preview.isPreviewCamera = true;
    engine::RenderPipeline::RenderCamera(preview);
    // Preview cameras are passed over: the flag that the main camera sets below is still false.
    EXPECT_FALSE(pass->refreshPrevTexture);

    engine::CameraRenderData main;
    main.cameraColorTarget = 7;
    TempData::motionBlurEnabled = false;
    engine::RenderPipeline::RenderCamera(main);
    // The pass runs even with blur off. It takes the camera's target, asks for a new history and
    // holds no textures, so switching on later cannot blend in an old picture.
    EXPECT_EQ(pass->cameraTargetID, 7);
    EXPECT_TRUE(pass->refreshPrevTexture);
    EXPECT_EQ(pass->prevTexture, -1);
    EXPECT_FALSE(pass->tempTextureHeld);

    // Switched on, the first frame makes the history, binds it and refreshes it.
    TempData::motionBlurEnabled = true;
    engine::RenderPipeline::RenderCamera(main);
    EXPECT_NE(pass->prevTexture, -1);
    EXPECT_EQ(blend.GetInt("_PrevTex"), pass->prevTexture);
    EXPECT_FALSE(pass->refreshPrevTexture);
    TempData::motionBlurEnabled = false;

    // A disabled feature adds nothing.
    added->settings.isEnabled = false;
    // Blur is off at this point for a reason: an enabled feature would set this flag again, as
    // above, so a flag that stays false shows the pass was not run.
    pass->refreshPrevTexture = false;
    engine::RenderPipeline::RenderCamera(main);
    EXPECT_FALSE(pass->refreshPrevTexture);
}
} // namespace
