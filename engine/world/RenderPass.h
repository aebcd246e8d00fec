#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

namespace engine
{

class Camera;

enum class RenderPassEvent
{
    BeforeRendering,
    AfterRenderingOpaques,
    AfterRenderingTransparents,
    BeforeRenderingPostProcessing,
    AfterRenderingPostProcessing,
    AfterRendering
};

// The camera a pass runs for. Only the main camera drawing to the screen is "the game's picture":
// previews and cameras drawing into a texture are not.
struct CameraRenderData
{
    Camera* camera = nullptr;
    bool isPreviewCamera = false;
    bool hasTargetTexture = false;
    bool isBaseCamera = true;
    // Names the camera's colour target for passes that copy it.
    int cameraColorTarget = 0;
};

// A step a renderer feature adds to the drawing of a camera. Each frame, for each enqueued pass, the
// pipeline calls Configure, Execute and FrameCleanup in that order. The desktop renderer draws nothing
// extra for a pass: they are the game's hooks, and their state is what tests read.
class RenderPass
{
public:
    virtual ~RenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRendering;

    virtual void FrameCleanup() {}
    virtual void Configure(const CameraRenderData&) {}
    virtual void Execute(const CameraRenderData& _camera) = 0;
};

template <> struct EnumNames<RenderPassEvent>
{
    static constexpr std::array<std::pair<RenderPassEvent, std::string_view>, 6> entries{
        {{RenderPassEvent::BeforeRendering, "BeforeRendering"},
         {RenderPassEvent::AfterRenderingOpaques, "AfterRenderingOpaques"},
         {RenderPassEvent::AfterRenderingTransparents, "AfterRenderingTransparents"},
         {RenderPassEvent::BeforeRenderingPostProcessing, "BeforeRenderingPostProcessing"},
         {RenderPassEvent::AfterRenderingPostProcessing, "AfterRenderingPostProcessing"},
         {RenderPassEvent::AfterRendering, "AfterRendering"}}};
};

} // namespace engine
