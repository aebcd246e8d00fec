/*
 * Lays children out in a row or a column, with the vertical flag choosing which axis is "along"
 * and which is "across". ChildSizes decides each child's size, ContentSize adds those up with
 * spacing and padding, and ApplyLayout uses both. ApplyLayout may first resize the group itself,
 * so it measures the children and reads the rectangle after that step.
 */
#include "engine/ui/StackLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

std::vector<Vector2> StackLayoutGroup::ChildSizes(const std::vector<RectTransform*>& _children) const
{
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    std::vector<Vector2> sizes;
    sizes.reserve(_children.size());
    for (RectTransform* c : _children)
    {
        Vector2 s = c->size();
        if (childControlWidth)
            s.x = vertical ? std::max(0.0f, r.width - padding.horizontal()) : PreferredSize(c, 0);
        // The inner size is held at zero, so padding larger than the group cannot give a child a
        // negative size.
        if (childControlHeight)
            s.y = vertical ? PreferredSize(c, 1) : std::max(0.0f, r.height - padding.vertical());
        sizes.push_back(s);
    }
    return sizes;
}

Vector2 StackLayoutGroup::ContentSize() const
{
    std::vector<Vector2> sizes = ChildSizes(LayoutChildren());
    float along = 0.0f, across = 0.0f;
    for (Vector2 s : sizes)
    {
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    // Gaps lie between children: three of length 10 with spacing 5 make 30 + 10 = 40. The guard
    // also keeps size() - 1 from wrapping round on an empty, unsigned count.
    if (sizes.size() > 1)
        along += spacing * static_cast<float>(sizes.size() - 1);
    return vertical ? Vector2{across + padding.horizontal(), along + padding.vertical()}
                    : Vector2{along + padding.horizontal(), across + padding.vertical()};
}

void StackLayoutGroup::ApplyLayout()
{
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (fitContentSize)
    {
        // Just the stacking axis is fitted; the size across stays as it is. The rectangle must be
        // read after this, or surplus would come from the old length.
        Vector2 content = ContentSize();
        rt->SetSizeWithCurrentAnchors(vertical ? 1 : 0, vertical ? content.y : content.x);
    }
    std::vector<Vector2> sizes = ChildSizes(children);
    Rect r = rt->rect();
    float innerW = r.width - padding.horizontal();
    float innerH = r.height - padding.vertical();
    float total = 0.0f;
    for (Vector2 s : sizes)
        total += vertical ? s.y : s.x;
    if (sizes.size() > 1)
        total += spacing * static_cast<float>(sizes.size() - 1);
    float h = HorizontalFraction(childAlignment);
    float v = VerticalFraction(childAlignment);
    float surplus = (vertical ? innerH : innerW) - total;
    // Spare length moves the whole stack: an inner length of 100 with a total of 60, centred,
    // starts at 40 * 0.5 = 20. A stack that is too long starts at the padding edge and overflows
    // at the far end.
    float cursor = surplus > 0.0f ? surplus * (vertical ? v : h) : 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        Vector2 s = sizes[i];
        if (vertical)
        {
            float left = padding.left + std::max(0.0f, innerW - s.x) * h;
            Place(children[i], left, padding.top + cursor, s);
            cursor += s.y + spacing;
        }
        else
        {
            float top = padding.top + std::max(0.0f, innerH - s.y) * v;
            Place(children[i], padding.left + cursor, top, s);
            cursor += s.x + spacing;
        }
    }
}

void StackLayoutGroup::Reflect(Fields& _fields)
{
    LayoutGroup::Reflect(_fields);
    _fields.Field("spacing", spacing);
    _fields.Field("childControlWidth", childControlWidth);
    _fields.Field("childControlHeight", childControlHeight);
}

} // namespace engine
