#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine
{

// Children one after another along one axis, spacing apart. With childControlWidth / Height the
// group sets the children's size on that axis: along the stack to their preferred size, across it to
// the group's inner size; otherwise a child keeps its own size and sits by childAlignment.
class StackLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void ApplyLayout() override;
    Vector2 ContentSize() const override;

    void Reflect(Fields& _fields) override;

protected:
    explicit StackLayoutGroup(bool _vertical) : vertical(_vertical) {}

private:
    std::vector<Vector2> ChildSizes(const std::vector<RectTransform*>& _children) const;
    bool vertical;
};

} // namespace engine
