#include "engine/world/PostProcessVolume.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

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
    for (PostProcessVolume* v : GameObject::FindObjectsOfType<PostProcessVolume>())
        if (v->isActiveAndEnabled() && v->weight > 0.0f && (!best || v->priority > best->priority))
            best = v;
    return best;
}

} // namespace engine
