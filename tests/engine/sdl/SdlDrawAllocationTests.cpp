// A steady drawn frame makes no allocation: the window's drawing keeps its buffers, caches and lists
// between frames. Counted with a replaced operator new, so this program has a file of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SdlTestScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/CountingNew.h"
#include "engine/world/PostProcessVolume.h"

namespace
{
using namespace engine;

TEST(SdlDrawAllocationTest, ASteadyFrameOfWorldCanvasAndVignetteAllocatesNothing)
{
    Engine::ResetAll();
    Debug::SetEchoToStderr(false);
    SdlBackend backend;
    SdlBackend::Options o;
    o.offscreen = true;
    o.hidden = true;
    o.paced = false;
    o.audio = false;
    ASSERT_TRUE(backend.Open(o));
    SdlTestScene scene;
    scene.Build();
    scene.AddWidgets(40);
    GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    // The first frames make the fonts, the text and sprite textures and the buffers.
    backend.Run(3);
    backend.Draw();

    allocations = 0;
    counting = true;
    for (int i = 0; i < 5; ++i)
        backend.Draw();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);

    backend.Close();
    Engine::ResetAll();
    Debug::SetEchoToStderr(true);
}
} // namespace
