#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine
{

class RectTransform;

// Places the active children of its object by sibling order. A layout group takes over its
// children's anchors (top left), positions and sizes. With fitContentSize it also sizes its own
// rectangle to the content along the direction it grows (a list that its scroll view can scroll).
// Layouts are brought up to date before every pointer step and every drawing of the canvas, and on
// demand with Rebuild.
class LayoutGroup : public Behaviour
{
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContentSize = false;

    RectTransform* rectTransform() const;
    // Positions the children now.
    virtual void ApplyLayout() = 0;
    // The size the children need, padding included.
    virtual Vector2 ContentSize() const = 0;

    // Every enabled group, innermost first so sizes that fit content are known before their parents
    // place them, then outermost first so children see their final rectangles.
    static void RebuildAll();
    // The same for the groups on and below one rectangle.
    static void Rebuild(RectTransform* _root);

    void Reflect(Fields& _fields) override;

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Active children with a rectangle, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // A child's size along an axis (0 x, 1 y) when the group may choose it: a text's preferred size,
    // a nested group's content size, or else the child's current size.
    static float PreferredSize(const RectTransform* _child, int _axis);
    // Puts a child with its top-left corner at (_left, _top) below the group's top-left corner.
    void Place(RectTransform* _child, float _left, float _top, Vector2 _size) const;
};

} // namespace engine
