/*
 * Declares a renderer feature that owns a single render pass and the settings it is built from;
 * Create has to run before AddRenderPasses can queue anything.
 */
#pragma once
#include <memory>

#include "engine/world/RenderPass.h"
#include "engine/world/RendererFeature.h"

namespace engine
{
class Material;
}
class MotionBlurRenderPass;

// The render pipeline's motion-blur feature: one pass, enqueued for every camera while enabled.
class MotionBlurFeature : public engine::RendererFeature
{
public:
    struct FeatureSettings
    {
        bool isEnabled = true;
        engine::RenderPassEvent whenToRender = engine::RenderPassEvent::AfterRendering;
        engine::Material* materialToBlit = nullptr;
    };

    MotionBlurFeature();
    // Defined in the source file, because MotionBlurRenderPass is still incomplete at this point.
    ~MotionBlurFeature() override;

    void Create() override;
    void AddRenderPasses(engine::RenderPassQueue& _queue, const engine::CameraRenderData& _camera) override;

    FeatureSettings settings;
    // Owned here; the queue is given only the raw pointer.
    std::unique_ptr<MotionBlurRenderPass> blurRenderPass;
};
