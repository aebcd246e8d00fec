#include "engine/ui/CanvasUpdater.h"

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
    for (Canvas* c : Canvas::RootCanvases())
        c->Refresh();
    LayoutGroup::RebuildAll();
    for (ScrollRect* s : ScrollRect::Enabled())
        s->UpdateContentPosition();
}

} // namespace engine
