/*
 * Derives a rectangle's size and position from its parent's rectangle, the anchors, the pivot, an
 * anchored position and a size delta. Nothing derived is cached: rect and localPosition ask the
 * parent again on each call, so a change higher up shows at once, at the price of a climb. The
 * RectIn and LocalPositionIn variants take a known parent rectangle instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectPlacement.h"

namespace engine
{
namespace
{
ComponentRegistration<RectTransform> registration("RectTransform");

Vector2 Lerp2(Vector2 _a, Vector2 _b, Vector2 _t)
{
    return {_a.x + (_b.x - _a.x) * _t.x, _a.y + (_b.y - _a.y) * _t.y};
}
} // namespace

void RectTransform::SetAnchors(Vector2 _min, Vector2 _max)
{
    minAnchor = _min;
    maxAnchor = _max;
}

Vector2 RectTransform::offsetMin() const
{
    return anchored - Vector2::Scale(delta, pivotPoint);
}

// Moves the lower-left corner and leaves offsetMax as it was. With delta 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives delta 80 and anchored 10, so the upper offset stays 50.
void RectTransform::SetOffsetMin(Vector2 _v)
{
    Vector2 change = _v - offsetMin();
    delta -= change;
    anchored += Vector2::Scale(change, Vector2::one() - pivotPoint);
}

Vector2 RectTransform::offsetMax() const
{
    return anchored + Vector2::Scale(delta, Vector2::one() - pivotPoint);
}

void RectTransform::SetOffsetMax(Vector2 _v)
{
    // Mirror of SetOffsetMin: the growth is shared by the pivot so that offsetMin stays put.
    Vector2 change = _v - offsetMax();
    delta += change;
    anchored += Vector2::Scale(change, pivotPoint);
}

void RectTransform::StretchToParent()
{
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

Rect RectTransform::ParentRect() const
{
    auto* p = dynamic_cast<const RectTransform*>(parent());
    // A root, or a child of a plain transform, gets an empty rectangle, so its size comes from the
    // delta alone.
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& _parent) const
{
    // The point between the two anchors at the pivot's fraction, from which the anchored position
    // is measured. With anchors 0 and 1 and pivot 0.5 it is the parent's middle.
    return _parent.min() + Vector2::Scale(_parent.size(), Lerp2(minAnchor, maxAnchor, pivotPoint));
}

Vector2 RectTransform::size() const
{
    return Vector2::Scale(ParentRect().size(), maxAnchor - minAnchor) + delta;
}

Rect RectTransform::rect() const
{
    return RectIn(ParentRect());
}

Rect RectTransform::RectIn(const Rect& _parentRect) const
{
    Vector2 s = Vector2::Scale(_parentRect.size(), maxAnchor - minAnchor) + delta;
    // The pivot is the local origin, so a centred 100 wide rectangle runs from -50 to 50.
    return {-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

Vector3 RectTransform::LocalPositionIn(const Rect& _parentRect) const
{
    Vector2 p = AnchorReference(_parentRect) + anchored;
    return {p.x, p.y, localZ};
}

void RectTransform::SetSizeWithCurrentAnchors(int _axis, float _size)
{
    // Takes off the part the anchors already stretch: a size of 300 in a parent 400 wide with
    // anchors 0 and 1 needs a delta of -100.
    Vector2 parentSize = ParentRect().size();
    if (_axis == 0)
        delta.x = _size - parentSize.x * (maxAnchor.x - minAnchor.x);
    else
        delta.y = _size - parentSize.y * (maxAnchor.y - minAnchor.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    Rect r = rect();
    return {TransformPoint({r.xMin(), r.yMin(), 0}), TransformPoint({r.xMin(), r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.yMin(), 0})};
}

Rect RectTransform::worldRect() const
{
    auto c = GetWorldCorners();
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    // Checks all four corners, since rotation can make any of them the extreme one.
    for (const Vector3& p : c)
    {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vector3 RectTransform::worldCenter() const
{
    Rect r = rect();
    Vector2 c = r.center();
    return TransformPoint({c.x, c.y, 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 _point) const
{
    return RectPlacement::Of(*this).Contains(_point);
}

Vector3 RectTransform::localPosition() const
{
    return LocalPositionIn(ParentRect());
}

void RectTransform::SetLocalPosition(Vector3 _p)
{
    // Inverse of LocalPositionIn. The anchored offset is what gets stored, so the local position
    // shifts later if the parent's rectangle, the anchors or the pivot change.
    anchored = Vector2{_p.x, _p.y} - AnchorReference(ParentRect());
    localZ = _p.z;
}

void RectTransform::Reflect(Fields& _fields)
{
    Transform::Reflect(_fields);
    _fields.Field("anchorMin", minAnchor);
    _fields.Field("anchorMax", maxAnchor);
    _fields.Field("pivot", pivotPoint);
    _fields.Field("anchoredPosition", anchored);
    _fields.Field("sizeDelta", delta);
}

} // namespace engine
