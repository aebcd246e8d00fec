/*
 * Keeps a number within limits and mirrors it in a fill and a handle. Pointer input becomes a
 * fraction of the track, then a value, and goes through the same Set as changes from code; Set
 * clamps, updates the visuals and only then notifies. Loading writes the fields directly, so Awake
 * clamps the value and places the visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine
{
namespace
{
ComponentRegistration<Slider> registration("Slider");

bool Horizontal(Slider::Direction _d)
{
    return _d == Slider::Direction::LeftToRight || _d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction _d)
{
    return _d == Slider::Direction::RightToLeft || _d == Slider::Direction::TopToBottom;
}
} // namespace

void Slider::SetDirection(Slider::Direction _direction)
{
    dir = _direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float _value)
{
    lowest = _value;
    Set(current, true);
    // Set returns early when the value stays the same, yet its fraction may have moved: 5 in 0..10
    // is 0.5, but in 5..10 it is 0.
    UpdateVisuals();
}

void Slider::SetMaxValue(float _value)
{
    highest = _value;
    Set(current, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool _value)
{
    whole = _value;
    Set(current, true);
}

void Slider::SetValue(float _value)
{
    Set(_value, true);
}
void Slider::SetValueWithoutNotify(float _value)
{
    Set(_value, false);
}

float Slider::Clamp(float _value) const
{
    // NaN fails both comparisons below and would come through unclamped.
    if (std::isnan(_value))
        return lowest;
    // The minimum wins while the limits are crossed (a new minimum set before its maximum).
    float v = _value < lowest ? lowest : (_value > highest ? highest : _value);
    return whole ? std::round(v) : v;
}

void Slider::Set(float _value, bool _notify)
{
    float v = Clamp(_value);
    // Compared after clamping, so pushing past a limit already reached fires nothing.
    if (v == current)
        return;
    current = v;
    UpdateVisuals();
    if (_notify)
        onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const
{
    // Equal limits would divide by zero.
    if (lowest == highest)
        return 0.0f;
    return std::clamp((current - lowest) / (highest - lowest), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float _value)
{
    Set(lowest + (highest - lowest) * std::clamp(std::isnan(_value) ? 0.0f : _value, 0.0f, 1.0f), true);
}

void Slider::UpdateVisuals()
{
    float n = normalizedValue();
    int axis = Horizontal(dir) ? 0 : 1;
    // Works on a copy and replaces one axis, so the anchors across the slider keep their values.
    auto setAxis = [axis](Vector2 _v, float _x)
    {
        (axis == 0 ? _v.x : _v.y) = _x;
        return _v;
    };
    if (fillRect)
    {
        Image* image = fillRect->GetComponent<Image>();
        if (image && image->type == Image::Type::Filled)
        {
            image->SetFillAmount(n);
        }
        else if (Reversed(dir))
        {
            // The fill grows from the far end: at n = 0.3 it spans 0.7 to 1.
            fillRect->SetAnchorMin(setAxis(fillRect->anchorMin(), 1.0f - n));
            fillRect->SetAnchorMax(setAxis(fillRect->anchorMax(), 1.0f));
        }
        else
        {
            fillRect->SetAnchorMin(setAxis(fillRect->anchorMin(), 0.0f));
            fillRect->SetAnchorMax(setAxis(fillRect->anchorMax(), n));
        }
    }
    if (handleRect)
    {
        float at = Reversed(dir) ? 1.0f - n : n;
        // Both anchors meet at one point, so the handle moves without stretching along the axis.
        handleRect->SetAnchorMin(setAxis(handleRect->anchorMin(), at));
        handleRect->SetAnchorMax(setAxis(handleRect->anchorMax(), at));
    }
}

void Slider::SetFromPointer(Vector2 _screenPoint)
{
    // The track is the area the fill (or the handle) moves in.
    const RectTransform* track = nullptr;
    if (fillRect)
        track = dynamic_cast<const RectTransform*>(fillRect->parent());
    if (!track && handleRect)
        track = dynamic_cast<const RectTransform*>(handleRect->parent());
    if (!track)
        track = dynamic_cast<const RectTransform*>(transform());
    if (!track)
        return;
    Rect r = track->rect();
    Vector3 local = track->InverseTransformPoint({_screenPoint.x, _screenPoint.y, track->position().z});
    // r.x is the left edge relative to the pivot: with a width of 200 and a centred pivot it is
    // -100, so local.x = 50 gives 0.75, which becomes 0.25 when reversed. A track without extent
    // gives 0 instead of dividing by zero.
    float t = Horizontal(dir) ? (r.width > 0.0f ? (local.x - r.x) / r.width : 0.0f)
                              : (r.height > 0.0f ? (local.y - r.y) / r.height : 0.0f);
    SetNormalizedValue(Reversed(dir) ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& _event)
{
    // Records the press; the value then jumps to the pointer at once, without waiting for a drag.
    Selectable::OnPointerDown(_event);
    if (IsInteractable())
        SetFromPointer(_event.position);
}

void Slider::OnDrag(PointerEventData& _event)
{
    if (IsInteractable())
        SetFromPointer(_event.position);
}

void Slider::Awake()
{
    Selectable::Awake();
    // Assigned directly rather than through Set, so this correction fires no event.
    current = Clamp(current);
    UpdateVisuals();
}

void Slider::Reflect(Fields& _fields)
{
    Selectable::Reflect(_fields);
    _fields.Field("fillRect", fillRect);
    _fields.Field("handleRect", handleRect);
    _fields.Field("direction", dir);
    _fields.Field("minValue", lowest);
    _fields.Field("maxValue", highest);
    _fields.Field("wholeNumbers", whole);
    _fields.Field("value", current);
}

} // namespace engine
