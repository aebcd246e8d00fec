#pragma once
#include <vector>

namespace engine
{

class RenderPass;
struct CameraRenderData;

// Collects the passes features add for one camera.
class RenderPassQueue
{
public:
    void EnqueuePass(RenderPass* _pass);
    const std::vector<RenderPass*>& passes() const { return list; }

private:
    std::vector<RenderPass*> list;
};

// A feature of the render pipeline: made once when added (Create), then asked every frame, for every
// camera drawn, which passes it adds. An inactive feature is not asked.
class RendererFeature
{
public:
    virtual ~RendererFeature() = default;

    bool isActive = true;

    virtual void Create() = 0;
    virtual void AddRenderPasses(RenderPassQueue& _queue, const CameraRenderData& _camera) = 0;
};

} // namespace engine
