/*
 * Follows touch 0 from frame to frame and reports a swipe by return value and a tap by callback. A
 * Began phase opens currentSwipe, and later phases measure against its start point. Distance is
 * judged between projected points, direction from the raw screen positions.
 */
#include "game/Scripts/Utility/SwipeController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/world/Camera.h"

namespace
{
// The depth in front of the camera at which the swipe's two ends are compared.
constexpr float ProjectionDepth = 2.0f;
} // namespace

Swipe::SwipeDirection SwipeController::HandleControls()
{
    if (!mainCam)
        mainCam = engine::Handle<engine::Camera>(engine::Camera::main());
    engine::Camera* camera = mainCam.Get();
    if (!camera || engine::Input::touchCount() == 0)
        return Swipe::SwipeDirection::None;

    touch = engine::Input::GetTouch(0);
    const engine::Vector3 position{touch.position.x, touch.position.y, 0.0f};
    if (touch.phase == engine::TouchPhase::Began)
    {
        currentSwipe = Swipe{};
        currentSwipe->swipeStartTime = engine::Time::time();
        currentSwipe->swipeStart = position;
    }
    // Without a current swipe this touch has already given its swipe or was never seen to begin,
    // so its end must not count as a tap.
    if (!currentSwipe || touch.phase == engine::TouchPhase::Began ||
        touch.phase == engine::TouchPhase::Stationary)
        return Swipe::SwipeDirection::None;

    currentSwipe->swipeEndTime = engine::Time::time();
    currentSwipe->swipeEnd = position;
    const engine::Vector3 start =
        camera->ScreenToWorldPoint({currentSwipe->swipeStart.x, currentSwipe->swipeStart.y, ProjectionDepth});
    const engine::Vector3 end =
        camera->ScreenToWorldPoint({currentSwipe->swipeEnd.x, currentSwipe->swipeEnd.y, ProjectionDepth});

    if ((end - start).magnitude() >= Swipe::minSwipeDistance)
    {
        const float dx = currentSwipe->swipeEnd.x - currentSwipe->swipeStart.x;
        const float dy = currentSwipe->swipeEnd.y - currentSwipe->swipeStart.y;
        // One swipe per touch: further movement waits for a new touch.
        currentSwipe.reset();
        return DirectionOf(dx, dy);
    }
    if (touch.phase == engine::TouchPhase::Ended)
    {
        const float now = engine::Time::time();
        if (onTap)
            onTap(touch);
        // A double tap comes in addition to the single one. After a tap at 10.0, one at 10.2 is
        // below 10.3 and raises both; a third at 10.4 is again a double, since tapTime is then
        // 10.2.
        if (now < tapTime + doubleTapTime && onDoubleTap)
            onDoubleTap(touch);
        tapTime = now;
    }
    return Swipe::SwipeDirection::None;
}

Swipe::SwipeDirection SwipeController::DirectionOf(float _dx, float _dy)
{
    if (_dy == 0.0f && _dx == 0.0f)
        return Swipe::SwipeDirection::None;
    // For (-30, 20) the horizontal part is larger and negative, giving Left; a tie such as (20,
    // 20) goes to vertical, giving Up.
    if (_dy == 0.0f || std::fabs(_dx) > std::fabs(_dy))
        return _dx > 0.0f ? Swipe::SwipeDirection::Right : Swipe::SwipeDirection::Left;
    return _dy > 0.0f ? Swipe::SwipeDirection::Up : Swipe::SwipeDirection::Down;
}
