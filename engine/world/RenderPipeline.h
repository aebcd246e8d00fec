#pragma once
#include <memory>
#include <vector>

namespace engine
{

class RendererFeature;
struct CameraRenderData;

// The render pipeline's list of features (build data the game sets up at start-up). In the frame's
// drawing step it runs the features' passes for the main camera, ordered by their pass event (ties in
// the order enqueued); this happens with or without a window, so the hooks behave the same headless.
class RenderPipeline
{
public:
    // Owns the feature and calls its Create.
    static RendererFeature* AddFeature(std::unique_ptr<RendererFeature> _feature);
    static const std::vector<std::unique_ptr<RendererFeature>>& Features();
    // One camera's passes now; the frame loop does this for the main camera.
    static void RenderCamera(const CameraRenderData& _camera);
    static int framesRendered();
    static void Reset();
};

} // namespace engine
