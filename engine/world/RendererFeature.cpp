/*
 * Passes keep their enqueue order; null is dropped, duplicates stay.
 */
#include "engine/world/RendererFeature.h"

namespace engine
{

void RenderPassQueue::EnqueuePass(RenderPass* _pass)
{
    if (_pass)
        list.push_back(_pass);
}

} // namespace engine
