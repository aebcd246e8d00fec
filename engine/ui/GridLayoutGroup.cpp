/*
 * Lays children out in equal cells, row by row. Columns decides the row length, ContentSize turns
 * it into a measured size, and ApplyLayout uses both to align the block and place each cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
ComponentRegistration<GridLayoutGroup> registration("GridLayoutGroup");
}

int GridLayoutGroup::Columns(int _childCount) const
{
    int n = std::max(1, _childCount);
    switch (constraint)
    {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount:
        // Rounds up so the children fit in at most the given number of rows: 7 children in 3 rows
        // give (7 + 3 - 1) / 3 = 3 columns.
        return std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    case Constraint::Flexible:
        break;
    }
    RectTransform* rt = rectTransform();
    float inner = (rt ? rt->rect().width : 0.0f) - padding.horizontal();
    float step = cellSize.x + spacing.x;
    // Without a positive step the division below has no meaning, so everything goes in one row.
    if (step <= 0.0f)
        return n;
    // The last column has no gap after it, hence the added spacing: width 320, cells 100 and gap
    // 10 give 330 / 110 = 3. The small term keeps rounding from losing a column that just fits.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Vector2 GridLayoutGroup::ContentSize() const
{
    int n = static_cast<int>(LayoutChildren().size());
    // Columns left empty don't count towards the width, so a short single row is aligned by its
    // real extent.
    int cols = std::min(Columns(n), std::max(1, n));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    auto span = [](int _count, float _cell, float _gap) {
        return _count <= 0 ? 0.0f
                           : static_cast<float>(_count) * _cell + static_cast<float>(_count - 1) * _gap;
    };
    return {span(n == 0 ? 0 : cols, cellSize.x, spacing.x) + padding.horizontal(),
            span(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::ApplyLayout()
{
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Must come before the rectangle is read below. Only the height is fitted, since Flexible
    // derives its columns from the width.
    if (fitContentSize)
        rt->SetSizeWithCurrentAnchors(1, ContentSize().y);
    Vector2 content = ContentSize();
    Rect r = rt->rect();
    // Content larger than the rectangle leaves no free space to share out, so it starts at the
    // padding.
    float left = padding.left + std::max(0.0f, r.width - content.x) * HorizontalFraction(childAlignment);
    float top = padding.top + std::max(0.0f, r.height - content.y) * VerticalFraction(childAlignment);
    int cols = Columns(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        int col = static_cast<int>(i) % cols;
        int row = static_cast<int>(i) / cols;
        Place(children[i], left + static_cast<float>(col) * (cellSize.x + spacing.x),
              top + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize);
    }
}

void GridLayoutGroup::Reflect(Fields& _fields)
{
    LayoutGroup::Reflect(_fields);
    _fields.Field("cellSize", cellSize);
    _fields.Field("spacing", spacing);
    _fields.Field("constraint", constraint);
    _fields.Field("constraintCount", constraintCount);
}

} // namespace engine
