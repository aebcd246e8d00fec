/*
 * Registers the volume and picks the live one with the highest priority.
 */
#include "engine/world/PostProcessVolume.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/LiveComponents.h"

namespace engine
{
namespace
{
ComponentRegistration<PostProcessVolume> registration("PostProcessVolume");
} // namespace

void PostProcessVolume::Reflect(Fields& _fields)
{
    _fields.Field("isGlobal", isGlobal);
    _fields.Field("weight", weight);
    _fields.Field("priority", priority);
}

PostProcessVolume* PostProcessVolume::Active()
{
    PostProcessVolume* best = nullptr;
    ForEachLiveComponent<PostProcessVolume>(
        [&](PostProcessVolume* _v)
        {
            // The strict comparison lets the first volume found win a tie. A weight of zero or
            // less rules a volume out.
            if (_v->isActiveAndEnabled() && _v->weight > 0.0f && (!best || _v->priority > best->priority))
                best = _v;
            // Never stops early, since a later volume may have a higher priority.
            return false;
        });
    return best;
}

} // namespace engine
