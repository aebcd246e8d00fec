#include "engine/ui/CanvasUpdater.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine
{
namespace
{
[[maybe_unused]] const bool registered =
    (Engine::AddSystem(FramePhase::Render, "CanvasUpdater", [] { CanvasUpdater::Run(); }), true);
}

void CanvasUpdater::Run()
{
    // The roots go into a list kept between frames, so a frame makes none; a run started from inside
    // a refresh gets a list of its own.
    static std::vector<Canvas*> kept;
    static bool running = false;
    std::vector<Canvas*> nested;
    const bool outer = !running;
    std::vector<Canvas*>& roots = outer ? kept : nested;
    running = true;
    Canvas::RootCanvases(roots);
    for (Canvas* c : roots)
        c->Refresh();
    if (outer)
        running = false;
    LayoutGroup::RebuildAll();
    for (ScrollRect* s : ScrollRect::Enabled())
        s->UpdateContentPosition();
}

} // namespace engine
