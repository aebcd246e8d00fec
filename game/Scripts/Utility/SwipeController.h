#pragma once
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "game/Scripts/Utility/Swipe.h"

namespace engine
{
class Camera;
}

// Turns the first finger's movement into at most one swipe per touch, and a touch that ends without
// moving into a tap (two within doubleTapTime into a double tap).
class SwipeController
{
public:
    static constexpr float doubleTapTime = 0.3f;

    // Once per frame.
    Swipe::SwipeDirection HandleControls();

    std::function<void(const engine::Touch&)> onTap;
    std::function<void(const engine::Touch&)> onDoubleTap;

    engine::Handle<engine::Camera> mainCam;
    std::optional<Swipe> currentSwipe;
    // Starts far in the past so the first tap is never a double.
    float tapTime = -1000.0f;
    engine::Touch touch;

    // Horizontal when |dx| > |dy|, else vertical; None when the finger is back where it started.
    static Swipe::SwipeDirection DirectionOf(float _dx, float _dy);
};
