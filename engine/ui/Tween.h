#pragma once
#include "engine/core/Coroutine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Simple timed moves as routines, started on the behaviour that owns them:
//   StartCoroutine(Tween::LocalScale(panel, {1, 1, 1}, 0.25f));
// Each takes its start value when started, then from the next frame on moves linearly by the frame
// time (scaled, or real with Clock::Unscaled) and lands exactly on the target after the duration. A
// duration of 0 or less sets the target at once. A target destroyed meanwhile ends the routine.
class Tween
{
public:
    enum class Clock
    {
        Scaled,
        Unscaled
    };

    static Coroutine LocalPosition(Transform* _target, Vector3 _to, float _seconds,
                                   Clock _clock = Clock::Scaled);
    static Coroutine AnchoredPosition(RectTransform* _target, Vector2 _to, float _seconds,
                                      Clock _clock = Clock::Scaled);
    static Coroutine LocalScale(Transform* _target, Vector3 _to, float _seconds,
                                Clock _clock = Clock::Scaled);
    static Coroutine Alpha(Graphic* _target, float _to, float _seconds, Clock _clock = Clock::Scaled);
    static Coroutine Alpha(CanvasGroup* _target, float _to, float _seconds, Clock _clock = Clock::Scaled);
};

} // namespace engine
