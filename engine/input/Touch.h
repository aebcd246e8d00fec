#pragma once
#include "engine/core/Vector2.h"

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

// One finger on the screen during this frame, in screen pixels (origin bottom left, y up).
struct Touch
{
    int fingerId = -1;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

} // namespace engine
