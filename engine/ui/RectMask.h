#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{

// Clips everything below it to its own rectangle, for drawing and for pointers alike (a scroll view's
// viewport), so rows scrolled out of view can neither be seen nor tapped.
class RectMask : public Behaviour
{
public:
    void Reflect(Fields& _fields) override;
};

} // namespace engine
