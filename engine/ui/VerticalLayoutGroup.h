#pragma once
#include "engine/ui/StackLayoutGroup.h"

namespace engine
{

// Children stacked top to bottom.
class VerticalLayoutGroup : public StackLayoutGroup
{
public:
    VerticalLayoutGroup() : StackLayoutGroup(true) {}
};

} // namespace engine
