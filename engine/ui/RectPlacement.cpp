/*
 * Computes rectangle placements in world space and answers corner, bounds and hit questions from
 * them. Of starts a walk at some transform; Child then steps down one level at a time, using only
 * the parent's placement.
 */
#include "engine/ui/RectPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
// Scales each local axis, rotates it, then expresses it in the parent's world axes. Skew from a
// non-uniformly scaled parent survives, as the axes are kept as vectors.
RectPlacement Compose(const RectPlacement& _parent, const Transform& _t, Vector3 _localPosition, Rect _rect)
{
    Quaternion q = _t.localRotation();
    Vector3 s = _t.localScale();
    Vector3 rx = q * Vector3{s.x, 0, 0};
    Vector3 ry = q * Vector3{0, s.y, 0};
    Vector3 rz = q * Vector3{0, 0, s.z};
    RectPlacement p;
    p.origin = _parent.ToWorld(_localPosition);
    // Directions leave out the parent's origin; only the position goes through ToWorld.
    auto dir = [&](Vector3 _v) { return _parent.axisX * _v.x + _parent.axisY * _v.y + _parent.axisZ * _v.z; };
    p.axisX = dir(rx);
    p.axisY = dir(ry);
    p.axisZ = dir(rz);
    p.rect = _rect;
    return p;
}
} // namespace

RectPlacement RectPlacement::Of(const Transform& _transform)
{
    RectPlacement p;
    p.origin = _transform.TransformPoint({0, 0, 0});
    p.axisX = _transform.TransformPoint({1, 0, 0}) - p.origin;
    p.axisY = _transform.TransformPoint({0, 1, 0}) - p.origin;
    p.axisZ = _transform.TransformPoint({0, 0, 1}) - p.origin;
    if (auto* rt = dynamic_cast<const RectTransform*>(&_transform))
        p.rect = rt->rect();
    return p;
}

RectPlacement RectPlacement::Child(const Transform& _child) const
{
    // Anchors resolve against the parent's rectangle already held here, which spares a climb up
    // the hierarchy.
    if (auto* rt = dynamic_cast<const RectTransform*>(&_child))
        return Compose(*this, _child, rt->LocalPositionIn(rect), rt->RectIn(rect));
    return Compose(*this, _child, _child.localPosition(), Rect{});
}

std::array<Vector3, 4> RectPlacement::Corners() const
{
    return {ToWorld({rect.xMin(), rect.yMin(), 0}), ToWorld({rect.xMin(), rect.yMax(), 0}),
            ToWorld({rect.xMax(), rect.yMax(), 0}), ToWorld({rect.xMax(), rect.yMin(), 0})};
}

Rect RectPlacement::Bounds() const
{
    auto c = Corners();
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& v : c)
    {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    return Rect::MinMax(lo, hi);
}

// Solves point - corner = a * e1 + b * e2 for the fractions a and b along the two edges, so
// rotated and skewed rectangles work too. For a 200 by 100 rectangle with its corner at the
// origin, the point (50, 25) gives det 20000 and a = b = 0.25, which is inside.
bool RectPlacement::Contains(Vector2 _point) const
{
    Vector3 c0 = ToWorld({rect.xMin(), rect.yMin(), 0});
    Vector2 e1{axisX.x * rect.width, axisX.y * rect.width};
    Vector2 e2{axisY.x * rect.height, axisY.y * rect.height};
    float det = e1.x * e2.y - e1.y * e2.x;
    // No area on screen: zero size, zero scale or seen edge-on. This also avoids dividing by zero.
    if (std::fabs(det) < 1e-12f)
        return false;
    Vector2 d{_point.x - c0.x, _point.y - c0.y};
    float a = (d.x * e2.y - d.y * e2.x) / det;
    float b = (e1.x * d.y - e1.y * d.x) / det;
    // Tolerance as a fraction of the edge length, not in pixels.
    constexpr float edge = 1e-6f;
    return a >= -edge && a <= 1.0f + edge && b >= -edge && b <= 1.0f + edge;
}

} // namespace engine
