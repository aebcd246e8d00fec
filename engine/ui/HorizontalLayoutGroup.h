#pragma once
#include "engine/ui/StackLayoutGroup.h"

namespace engine
{

// Children stacked left to right.
class HorizontalLayoutGroup : public StackLayoutGroup
{
public:
    HorizontalLayoutGroup() : StackLayoutGroup(false) {}
};

} // namespace engine
