#pragma once
#include "engine/core/Vector2.h"

namespace engine
{

// A component on a raycast target's object that can turn pointers away at some points of its rectangle.
class IRaycastFilter
{
public:
    virtual ~IRaycastFilter() = default;
    // _screenPoint in screen pixels; false lets the pointer through to what lies below.
    virtual bool IsRaycastLocationValid(Vector2 _screenPoint) const = 0;
};

} // namespace engine
