#pragma once
#include "engine/core/Vector3.h"

namespace engine
{

// Axis-aligned box; Contains counts points on the faces as inside.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(Vector3 _p) const
    {
        Vector3 lo = min(), hi = max();
        return _p.x >= lo.x && _p.x <= hi.x && _p.y >= lo.y && _p.y <= hi.y && _p.z >= lo.z && _p.z <= hi.z;
    }
};

} // namespace engine
