#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderPass.h"
#include "engine/world/RenderPipeline.h"
#include "engine/world/RendererFeature.h"

namespace
{
using namespace engine;

// Shared by the passes and features, so it has to be emptied before each test and between the
// phases of one.
std::vector<std::string> calls;

class NamedPass : public RenderPass
{
public:
    NamedPass(std::string _name, RenderPassEvent _event) : name(std::move(_name))
    {
        renderPassEvent = _event;
    }
    void Configure(const CameraRenderData&) override { calls.push_back(name + ".Configure"); }
    void Execute(const CameraRenderData& _camera) override
    {
        // The suffix records whether the pass was handed the main camera.
        calls.push_back(name + (_camera.camera == Camera::main() ? ".Execute(main)" : ".Execute"));
    }
    void FrameCleanup() override { calls.push_back(name + ".FrameCleanup"); }

private:
    std::string name;
};

class PassFeature : public RendererFeature
{
public:
    PassFeature(std::string _name, RenderPassEvent _event) : name(std::move(_name)), event(_event) {}
    void Create() override
    {
        calls.push_back(name + ".Create");
        // Create has to run before AddRenderPasses, which would otherwise queue a null pass.
        pass = std::make_unique<NamedPass>(name, event);
    }
    void AddRenderPasses(RenderPassQueue& _queue, const CameraRenderData&) override
    {
        // The queue gets a raw pointer; the feature keeps ownership, so it must stay alive while
        // the pass is in use.
        _queue.EnqueuePass(pass.get());
    }

private:
    std::string name;
    RenderPassEvent event;
    std::unique_ptr<NamedPass> pass;
};

class RenderPipelineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        calls.clear();
    }
    void TearDown() override { Engine::ResetAll(); }
};

TEST_F(RenderPipelineTest, PassesRunForTheMainCameraInEventOrderEachFrame)
{
    // Late is added first on purpose: Create follows the order of adding, while the passes must
    // follow their events.
    RenderPipeline::AddFeature(std::make_unique<PassFeature>("Late", RenderPassEvent::AfterRendering));
    auto* early =
        RenderPipeline::AddFeature(std::make_unique<PassFeature>("Early", RenderPassEvent::BeforeRendering));
    EXPECT_EQ(calls, (std::vector<std::string>{"Late.Create", "Early.Create"}));
    calls.clear();

    Engine::Frame(1.0 / 60); // no camera: nothing to draw for
    EXPECT_TRUE(calls.empty());

    GameObject::Create("Cam")->AddComponent<Camera>();
    Engine::Frame(1.0 / 60);
    // The steps are grouped: both passes are configured before either executes, and cleanup waits
    // until both have.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Early.Configure", "Late.Configure", "Early.Execute(main)",
                                        "Late.Execute(main)", "Early.FrameCleanup", "Late.FrameCleanup"}));
    calls.clear();
    early->isActive = false;
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"Late.Configure", "Late.Execute(main)", "Late.FrameCleanup"}));
    // Three frames ran, but the one without a camera does not count.
    EXPECT_EQ(RenderPipeline::framesRendered(), 2);
}

} // namespace
