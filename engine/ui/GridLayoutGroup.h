#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/LayoutGroup.h"

namespace engine
{

// Children in cells of one size, filled row by row from the top left. The number of columns is as
// many as fit the width (Flexible), or fixed, or follows from a fixed number of rows.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Constraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    int Columns(int _childCount) const;
    void ApplyLayout() override;
    Vector2 ContentSize() const override;

    void Reflect(Fields& _fields) override;
};

template <> struct EnumNames<GridLayoutGroup::Constraint>
{
    static constexpr std::array<std::pair<GridLayoutGroup::Constraint, std::string_view>, 3> entries{
        {{GridLayoutGroup::Constraint::Flexible, "Flexible"},
         {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
         {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}}};
};

} // namespace engine
