#pragma once
#include <string>

#include "engine/world/RenderPass.h"

namespace engine
{
class Material;
}

// Blends the camera's picture with the previous frame's through a material. Acts only while
// TempData::motionBlurEnabled is set; until then it only asks for the history to be refreshed, so the
// first blended frame does not mix in a stale picture. The engine's renderer has no targets of its own
// for passes, so targets are the ids passes name them by and the copies are the renderer's to honour.
class MotionBlurRenderPass : public engine::RenderPass
{
public:
    MotionBlurRenderPass(std::string _profilerTag, engine::RenderPassEvent _event,
                         engine::Material* _materialToBlit);

    void FrameCleanup() override;
    void Configure(const engine::CameraRenderData& _camera) override;
    void Execute(const engine::CameraRenderData& _camera) override;
    void Setup(int _cameraColourTargetID);

    std::string profilerTag;
    engine::Material* materialToBlit = nullptr;
    int cameraTargetID = 0;
    // The temporary target's id, held between Configure and FrameCleanup.
    int tempTexture = 0;
    bool tempTextureHeld = false;
    // The history target's id; -1 until the first blended frame creates it.
    int prevTexture = -1;
    bool refreshPrevTexture = false;
    int prevTextureId = 0;
};
