#pragma once
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{

class Transform;

// Where an object's rectangle sits in the world: the world images of its local origin and axes, and
// its local rectangle. Worked out from the parent's placement in constant time, so a walk down a
// canvas places every object without climbing back up the hierarchy for each one.
struct RectPlacement
{
    Vector3 origin;
    Vector3 axisX{1, 0, 0};
    Vector3 axisY{0, 1, 0};
    Vector3 axisZ{0, 0, 1};
    // Local, around the pivot; empty for a plain transform.
    Rect rect;

    // From scratch, climbing the parents once.
    static RectPlacement Of(const Transform& _transform);
    // A child's placement from this one (its parent's).
    RectPlacement Child(const Transform& _child) const;

    Vector3 ToWorld(Vector3 _local) const
    {
        return origin + axisX * _local.x + axisY * _local.y + axisZ * _local.z;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> Corners() const;
    Rect Bounds() const;
    // The point inside the rectangle as seen on the screen (edges included); false for a rectangle
    // scaled or sized to nothing.
    bool Contains(Vector2 _point) const;
    float scaleX() const { return axisX.magnitude(); }
    float scaleY() const { return axisY.magnitude(); }
};

} // namespace engine
