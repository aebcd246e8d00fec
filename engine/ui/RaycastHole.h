#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IRaycastFilter.h"

namespace engine
{

// A round hole in a blocking graphic (the dim layer of a spotlight): pointers inside the circle pass
// through to what lies below; everywhere else the graphic blocks as usual. The circle sits at the
// centre of the object's rectangle plus offset; radius and offset are in the object's own units, so
// the hole grows and moves with the object's scale and position.
class RaycastHole : public Behaviour, public IRaycastFilter
{
public:
    float radius = 100.0f;
    Vector2 offset;

    bool IsRaycastLocationValid(Vector2 _screenPoint) const override;

    void Reflect(Fields& _fields) override;
};

} // namespace engine
