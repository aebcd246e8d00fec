#pragma once

#include "engine/core/Vector3.h"

// One swipe gesture in progress: where and when the finger went down, and where it has got to.
class Swipe
{
public:
    enum class SwipeDirection
    {
        Up = 0,
        Down = 1,
        Left = 2,
        Right = 3,
        None = 4
    };

    // World units between the start and end points projected 2 units in front of the main camera.
    static constexpr float minSwipeDistance = 0.1f;

    float swipeStartTime = 0.0f;
    float swipeEndTime = 0.0f;
    engine::Vector3 swipeStart;
    engine::Vector3 swipeEnd;
};
