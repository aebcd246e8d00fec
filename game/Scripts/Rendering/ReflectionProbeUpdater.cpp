/*
 * Each enable looks up the probe on the same object and starts a coroutine that counts frames,
 * asks the probe to render, and then either ends or starts counting again. The id of the last
 * render is kept in prevRenderId, and a new request is made only once that render has finished.
 */
#include "game/Scripts/Rendering/ReflectionProbeUpdater.h"

#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/ReflectionProbe.h"

namespace
{
const engine::ComponentRegistration<ReflectionProbeUpdater> registration("ReflectionProbeUpdater");
}

void ReflectionProbeUpdater::Reflect(engine::Fields& _fields)
{
    _fields.Field("framesBeforeUpdate", framesBeforeUpdate);
    _fields.Field("loopUpdate", loopUpdate);
    _fields.Field("logWhenRenderOccurs", logWhenRenderOccurs);
}

void ReflectionProbeUpdater::OnEnable()
{
    cachedProbe = GetComponent<engine::ReflectionProbe>();
    StartCoroutine(UpdateProbe());
}

engine::Coroutine ReflectionProbeUpdater::UpdateProbe()
{
    int frames = 0;
    while (true)
    {
        // With the default of 3 this is reached after three frame waits; a value of zero or less
        // passes straight away.
        if (frames >= framesBeforeUpdate)
        {
            if (!cachedProbe)
            {
                engine::Debug::LogError("Cannot update a null reflection probe!");
                co_return;
            }
            // -1 means nothing has been rendered yet, so there is no earlier render to check.
            if (prevRenderId == -1 || cachedProbe->IsFinishedRendering(prevRenderId))
            {
                prevRenderId = cachedProbe->RenderProbe();
                if (logWhenRenderOccurs)
                    engine::Debug::Log(
                        engine::TextFormat::Format("Rendering reflection probe with id: {0}", prevRenderId));
            }
            else
                engine::Debug::Log("Previous reflection probe render has not yet finished!");
            if (!loopUpdate)
                co_return;
            // The increment below brings this back to 0, so a setting of 3 leaves four frames
            // between attempts.
            frames = -1;
        }
        co_await engine::NextFrame{};
        ++frames;
    }
}
