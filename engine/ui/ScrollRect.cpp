/*
 * Maps a normalized scroll position to the place of the content under the viewport. Setters and
 * drags both end in Set, which clamps the position, moves the content and then tells the listeners
 * if the position changed. Enabled instances enter a shared list that other code can copy, and
 * leave it when disabled.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
ComponentRegistration<ScrollRect> registration("ScrollRect");

std::vector<ScrollRect*>& Live()
{
    static std::vector<ScrollRect*> list;
    return list;
}

[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { Live().clear(); }), true);

// std::clamp would pass NaN through, so NaN falls back to the old value.
float Clamp01OrKeep(float _value, float _keep)
{
    return std::isnan(_value) ? _keep : std::clamp(_value, 0.0f, 1.0f);
}
} // namespace

void ScrollRect::SetNormalizedPosition(Vector2 _position)
{
    Set(_position);
}
void ScrollRect::SetHorizontalNormalizedPosition(float _x)
{
    Set({_x, position.y});
}
void ScrollRect::SetVerticalNormalizedPosition(float _y)
{
    Set({position.x, _y});
}

void ScrollRect::Set(Vector2 _position)
{
    Vector2 p{Clamp01OrKeep(_position.x, position.x), Clamp01OrKeep(_position.y, position.y)};
    bool changed = p != position;
    position = p;
    // Runs even when the position is unchanged, because the content may have changed size since.
    UpdateContentPosition();
    if (changed)
        onValueChanged.Invoke(position);
}

RectTransform* ScrollRect::View() const
{
    return viewport ? viewport : dynamic_cast<RectTransform*>(transform());
}

Vector2 ScrollRect::ScrollRange() const
{
    RectTransform* view = View();
    if (!content || !view)
        return {};
    Rect v = view->worldRect();
    Rect c = content->worldRect();
    return {c.width - v.width, c.height - v.height};
}

void ScrollRect::UpdateContentPosition()
{
    RectTransform* view = View();
    if (!content || !view)
        return;
    Rect v = view->worldRect();
    Rect c = content->worldRect();
    Vector3 move;
    // At 0 the left edges meet, at 1 the right ones. With a view at 0 of width 100, content 300
    // wide and position 0.5, the content's left edge goes to -100. Content that fits is left where
    // it is.
    if (c.width > v.width)
        move.x = (v.x - position.x * (c.width - v.width)) - c.x;
    if (c.height > v.height)
        move.y = (v.y - position.y * (c.height - v.height)) - c.y;
    if (std::fabs(move.x) > 1e-4f || std::fabs(move.y) > 1e-4f)
        content->SetPosition(content->position() + move);
}

std::vector<ScrollRect*> ScrollRect::Enabled()
{
    return Live();
}

void ScrollRect::OnBeginDrag(PointerEventData&)
{
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& _event)
{
    Vector2 range = ScrollRange();
    Vector2 p = position;
    // The content follows the finger, so the view moves the other way.
    if (horizontal && range.x > 0.0f)
        p.x -= _event.delta.x / range.x;
    // A drag of 20 pixels over a range of 200 shifts the position by 0.1; the range check also
    // prevents a division by zero.
    if (vertical && range.y > 0.0f)
        p.y -= _event.delta.y / range.y;
    Set(p);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    dragging = false;
}

void ScrollRect::OnEnable()
{
    Live().push_back(this);
    UpdateContentPosition();
}

void ScrollRect::OnDisable()
{
    std::erase(Live(), this);
    dragging = false;
}

void ScrollRect::Reflect(Fields& _fields)
{
    _fields.Field("content", content);
    _fields.Field("viewport", viewport);
    _fields.Field("horizontal", horizontal);
    _fields.Field("vertical", vertical);
    // Goes through a local so that a loaded value is clamped; the content is not moved and no
    // event fires here.
    Vector2 p = position;
    _fields.Field("normalizedPosition", p);
    if (_fields.IsReading())
        position = {Clamp01OrKeep(p.x, position.x), Clamp01OrKeep(p.y, position.y)};
}

} // namespace engine
