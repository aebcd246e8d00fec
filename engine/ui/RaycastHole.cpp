/*
 * Tests a screen point against a circle in the object's local space and rejects points within it,
 * so they fall through the graphic.
 */
#include "engine/ui/RaycastHole.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
ComponentRegistration<RaycastHole> registration("RaycastHole");
}

bool RaycastHole::IsRaycastLocationValid(Vector2 _screenPoint) const
{
    // A disabled hole, or one without a rectangle, leaves the graphic blocking everywhere.
    if (!enabled())
        return true;
    auto* rt = dynamic_cast<const RectTransform*>(transform());
    if (!rt)
        return true;
    Vector3 local = rt->InverseTransformPoint({_screenPoint.x, _screenPoint.y, rt->position().z});
    Vector2 centre = rt->rect().center() + offset;
    Vector2 d = Vector2{local.x, local.y} - centre;
    // A point exactly on the circle still passes through.
    return d.sqrMagnitude() > radius * radius;
}

void RaycastHole::Reflect(Fields& _fields)
{
    _fields.Field("radius", radius);
    _fields.Field("offset", offset);
}

} // namespace engine
