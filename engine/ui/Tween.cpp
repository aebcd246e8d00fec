/*
 * Builds routines that move one property of a target from its present value to a given one. Each
 * public function reads the start value and wraps the property write in a lambda, and the shared
 * Run routine supplies the timing and calls that lambda once a frame. Run holds the target through
 * a Handle and its own copy of the lambda, so nothing refers back to the finished call.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
float Delta(Tween::Clock _clock)
{
    return _clock == Tween::Clock::Unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
}

// Drives _apply(t) for t from just above 0 up to exactly 1.
template <class T, class Apply>
Coroutine Run(Handle<T> _target, float _seconds, Tween::Clock _clock, Apply _apply)
{
    if (_seconds <= 0.0f)
    {
        if (T* t = _target.Get())
            _apply(*t, 1.0f);
        co_return;
    }
    // Summed in double with a little slack, so a 1 s move at 60 frames per second ends on frame 60.
    double elapsed = 0.0;
    while (true)
    {
        co_await NextFrame();
        // The handle is asked again after each wait, because the target may have been destroyed
        // between frames and a pointer kept from before would dangle.
        T* t = _target.Get();
        if (!t)
            co_return;
        elapsed += Delta(_clock);
        double k = elapsed / _seconds;
        // Sixty steps of 1/60 may add up to slightly less than 1; without this snap the move would
        // need a 61st frame.
        k = k >= 1.0 - 1e-5 ? 1.0 : k;
        _apply(*t, static_cast<float>(k));
        if (k >= 1.0)
            co_return;
    }
}
} // namespace

Coroutine Tween::LocalPosition(Transform* _target, Vector3 _to, float _seconds, Clock _clock)
{
    // This function is not itself a coroutine, so the start is read during the call, before Run
    // waits for a frame.
    Vector3 from = _target ? _target->localPosition() : Vector3{};
    return Run(Handle<Transform>(_target), _seconds, _clock,
               [from, _to](Transform& _t, float _k)
               { _t.SetLocalPosition(_k >= 1.0f ? _to : Vector3::LerpUnclamped(from, _to, _k)); });
}

Coroutine Tween::AnchoredPosition(RectTransform* _target, Vector2 _to, float _seconds, Clock _clock)
{
    Vector2 from = _target ? _target->anchoredPosition() : Vector2{};
    // The last step assigns the target value itself, since from + (_to - from) can differ from it
    // by rounding.
    return Run(Handle<RectTransform>(_target), _seconds, _clock,
               [from, _to](RectTransform& _t, float _k)
               { _t.SetAnchoredPosition(_k >= 1.0f ? _to : from + (_to - from) * _k); });
}

Coroutine Tween::LocalScale(Transform* _target, Vector3 _to, float _seconds, Clock _clock)
{
    Vector3 from = _target ? _target->localScale() : Vector3{};
    return Run(Handle<Transform>(_target), _seconds, _clock,
               [from, _to](Transform& _t, float _k)
               { _t.SetLocalScale(_k >= 1.0f ? _to : Vector3::LerpUnclamped(from, _to, _k)); });
}

Coroutine Tween::Alpha(Graphic* _target, float _to, float _seconds, Clock _clock)
{
    float from = _target ? _target->color.a : 0.0f;
    // Writes just the alpha, so colour changes made elsewhere during the fade are kept.
    return Run(Handle<Graphic>(_target), _seconds, _clock,
               [from, _to](Graphic& _g, float _k)
               { _g.color.a = _k >= 1.0f ? _to : from + (_to - from) * _k; });
}

Coroutine Tween::Alpha(CanvasGroup* _target, float _to, float _seconds, Clock _clock)
{
    float from = _target ? _target->alpha : 0.0f;
    return Run(Handle<CanvasGroup>(_target), _seconds, _clock,
               [from, _to](CanvasGroup& _g, float _k)
               { _g.alpha = _k >= 1.0f ? _to : from + (_to - from) * _k; });
}

} // namespace engine
