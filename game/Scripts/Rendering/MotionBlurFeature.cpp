/*
 * Builds the blur pass from the settings and, for each camera while the game is playing, points it
 * at that camera's colour target and queues it.
 */
#include "game/Scripts/Rendering/MotionBlurFeature.h"

#include "engine/platform/Application.h"
#include "game/Scripts/Rendering/MotionBlurRenderPass.h"

MotionBlurFeature::MotionBlurFeature() = default;
MotionBlurFeature::~MotionBlurFeature() = default;

void MotionBlurFeature::Create()
{
    // The event and the material pointer are handed over here, so later changes to these settings
    // need another Create, while isEnabled is read on every AddRenderPasses call.
    blurRenderPass = std::make_unique<MotionBlurRenderPass>("Motion Blur Pass", settings.whenToRender,
                                                            settings.materialToBlit);
}

void MotionBlurFeature::AddRenderPasses(engine::RenderPassQueue& _queue,
                                        const engine::CameraRenderData& _camera)
{
    if (!settings.isEnabled || !engine::Application::isPlaying() || !blurRenderPass)
        return;
    blurRenderPass->Setup(_camera.cameraColorTarget);
    _queue.EnqueuePass(blurRenderPass.get());
}
