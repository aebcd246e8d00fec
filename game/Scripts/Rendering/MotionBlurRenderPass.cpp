#include "game/Scripts/Rendering/MotionBlurRenderPass.h"

#include <utility>

#include "engine/assets/Material.h"
#include "game/Scripts/Data/TempData.h"

MotionBlurRenderPass::MotionBlurRenderPass(std::string _profilerTag, engine::RenderPassEvent _event,
                                           engine::Material* _materialToBlit)
    : profilerTag(std::move(_profilerTag)), materialToBlit(_materialToBlit),
      tempTexture(engine::Material::PropertyToID("tempTexture")),
      prevTextureId(engine::Material::PropertyToID("_PrevTex"))
{
    renderPassEvent = _event;
}

void MotionBlurRenderPass::Setup(int _cameraColourTargetID)
{
    cameraTargetID = _cameraColourTargetID;
}

void MotionBlurRenderPass::Configure(const engine::CameraRenderData&)
{
    tempTextureHeld = true;
}

void MotionBlurRenderPass::FrameCleanup()
{
    tempTextureHeld = false;
}

void MotionBlurRenderPass::Execute(const engine::CameraRenderData& _camera)
{
    // Only the game's own picture: previews and cameras drawing into textures keep no history.
    if (_camera.isPreviewCamera || _camera.hasTargetTexture || !_camera.isBaseCamera)
        return;
    if (!TempData::motionBlurEnabled)
    {
        refreshPrevTexture = true;
        return;
    }
    if (prevTexture == -1)
    {
        prevTexture = engine::Material::PropertyToID("prevTexture");
        if (materialToBlit)
            materialToBlit->SetInt(prevTextureId, prevTexture);
        refreshPrevTexture = true;
    }
    // The history now holds this frame's camera picture; the blend through materialToBlit into the
    // temporary target and the copies back are drawn by the renderer that honours passes.
    if (refreshPrevTexture)
        refreshPrevTexture = false;
}
