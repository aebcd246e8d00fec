/*
 * Tests a point against a world-space box and, on a hit, switches two lists of objects.
 * ComputeWorldBounds has to run before Test, which reads the box it fills in; Fire can also be
 * called directly and ends further testing.
 */
#include "game/Scripts/Rendering/CullingTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<CullingTrigger> registration("CullingTrigger");
}

void CullingTrigger::Reflect(engine::Fields& _fields)
{
    _fields.Field("triggerBoundsCenter", triggerBounds.center);
    _fields.Field("triggerBoundsExtents", triggerBounds.extents);
    _fields.Field("toEnable", toEnable);
    _fields.Field("toDisable", toDisable);
    _fields.Field("toCheck", toCheck);
}

void CullingTrigger::ComputeWorldBounds()
{
    worldPosBounds = triggerBounds;
    // Starts from the local box each time, so repeated calls do not add up; rotation and scale
    // play no part.
    worldPosBounds.center = triggerBounds.center + transform()->position();
}

void CullingTrigger::Test(engine::Vector3 _position)
{
    if (!hasTriggered && worldPosBounds.Contains(_position))
        Fire();
}

void CullingTrigger::Fire()
{
    hasTriggered = true;
    // With three objects to enable and five to disable the loop runs five times, and the size
    // checks guard the shorter list.
    const std::size_t count = std::max(toEnable.size(), toDisable.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i < toEnable.size() && toEnable[i])
            toEnable[i]->SetActive(true);
        if (i < toDisable.size() && toDisable[i])
            toDisable[i]->SetActive(false);
    }
}
