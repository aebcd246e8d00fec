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
#include "engine/world/PostProcessVolume.h"

namespace
{
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// The replaced operators pair malloc with free; the compiler's pairing check only sees new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t _size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(_size == 0 ? 1 : _size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* _p) noexcept { std::free(_p); }
void operator delete(void* _p, std::size_t) noexcept { std::free(_p); }
#pragma GCC diagnostic pop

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
