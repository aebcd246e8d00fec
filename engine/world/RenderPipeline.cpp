/*
 * Holds the features and a frame count in one static state, and draws a camera by asking the
 * active features for passes, sorting these and running them in three rounds. A system registered
 * for the Render phase starts this for the main camera, and an engine reset drops both features
 * and count.
 */
#include "engine/world/RenderPipeline.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderPass.h"
#include "engine/world/RendererFeature.h"

namespace engine
{
namespace
{
struct PipelineState
{
    std::vector<std::unique_ptr<RendererFeature>> features;
    int frames = 0;
};

// Built on first call, so code running during another file's static initialisation can already use
// it.
PipelineState& State()
{
    static PipelineState state;
    return state;
}

const bool registered = []
{
    Engine::AddSystem(FramePhase::Render, "RenderPipeline",
                      []
                      {
                          // Returning here also leaves the frame count alone: it rises per
                          // RenderCamera call, not per engine frame.
                          if (State().features.empty())
                              return;
                          if (Camera* main = Camera::main())
                          {
                              CameraRenderData data;
                              data.camera = main;
                              RenderPipeline::RenderCamera(data);
                          }
                      });
    Engine::AddResetHook([] { RenderPipeline::Reset(); });
    return true;
}();
} // namespace

RendererFeature* RenderPipeline::AddFeature(std::unique_ptr<RendererFeature> _feature)
{
    if (!_feature)
        return nullptr;
    // Create runs before the feature is listed, so a throw from it leaves the list unchanged.
    _feature->Create();
    State().features.push_back(std::move(_feature));
    return State().features.back().get();
}

const std::vector<std::unique_ptr<RendererFeature>>& RenderPipeline::Features()
{
    return State().features;
}

void RenderPipeline::RenderCamera(const CameraRenderData& _camera)
{
    RenderPassQueue queue;
    for (const auto& feature : State().features)
        if (feature->isActive)
            feature->AddRenderPasses(queue, _camera);
    std::vector<RenderPass*> passes = queue.passes();
    // Passes enqueued as AfterRendering, BeforeRendering, AfterRendering run second, first, third.
    std::stable_sort(passes.begin(), passes.end(),
                     [](RenderPass* _a, RenderPass* _b)
                     { return _a->renderPassEvent < _b->renderPassEvent; });
    // Every pass is configured before the first one executes, and none is cleaned up until the
    // last has executed, so the raw pointers must stay valid through all three loops.
    for (RenderPass* pass : passes)
        pass->Configure(_camera);
    for (RenderPass* pass : passes)
        pass->Execute(_camera);
    for (RenderPass* pass : passes)
        pass->FrameCleanup();
    ++State().frames;
}

int RenderPipeline::framesRendered()
{
    return State().frames;
}

void RenderPipeline::Reset()
{
    // Destroys the features, so pointers AddFeature returned dangle afterwards.
    State() = PipelineState{};
}

} // namespace engine
