#pragma once
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine
{

// A transform that places a rectangle inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle; the pivot is the fraction of this rectangle that sits at the local origin;
// anchoredPosition is the pivot's offset from the anchor point, and sizeDelta how much larger the
// rectangle is than the distance between the anchors. Under a screen canvas world units are screen
// pixels with y up. Everything is computed from the parent chain on demand, so values are right at once
// after a change of parent, anchors or canvas size.
class RectTransform : public Transform
{
public:
    Vector2 anchorMin() const { return minAnchor; }
    void SetAnchorMin(Vector2 _v) { minAnchor = _v; }
    Vector2 anchorMax() const { return maxAnchor; }
    void SetAnchorMax(Vector2 _v) { maxAnchor = _v; }
    void SetAnchors(Vector2 _min, Vector2 _max);
    Vector2 pivot() const { return pivotPoint; }
    void SetPivot(Vector2 _v) { pivotPoint = _v; }
    Vector2 anchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 _v) { anchored = _v; }
    Vector2 sizeDelta() const { return delta; }
    void SetSizeDelta(Vector2 _v) { delta = _v; }

    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 _v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 _v);
    // Stretches over the whole parent: anchors 0..1, offsets 0.
    void StretchToParent();

    // In local space, around the pivot.
    Rect rect() const;
    Vector2 size() const;
    // Sets the size along one axis (0 = x, 1 = y) while keeping the anchors.
    void SetSizeWithCurrentAnchors(int _axis, float _size);

    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The smallest upright rectangle around the world corners.
    Rect worldRect() const;
    Vector3 worldCenter() const;
    // True when the world point falls inside the rectangle, rotation and scale included. A rectangle
    // scaled to nothing contains nothing.
    bool ContainsWorldPoint(Vector2 _point) const;

    // The same, given the parent's rectangle, for walks that already know it.
    Rect RectIn(const Rect& _parentRect) const;
    Vector3 LocalPositionIn(const Rect& _parentRect) const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 _p) override;

    void Reflect(Fields& _fields) override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& _parent) const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 anchored;
    Vector2 delta{100.0f, 100.0f};
    float localZ = 0.0f;
};

} // namespace engine
