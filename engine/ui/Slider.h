#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

class RectTransform;

// A value between minValue and maxValue, set by code or by pressing and dragging along the slider.
// onValueChanged fires only when the value (after clamping and rounding) really changes, whether the
// change comes from the player, from code, or from new limits; SetValueWithoutNotify never fires it.
// The fill rectangle's anchors (or its fill amount, for a filled image) and the handle's anchors follow
// the value.
class Slider : public Selectable, public IDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    Event<float> onValueChanged;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    Direction direction() const { return dir; }
    void SetDirection(Direction _direction);
    float minValue() const { return lowest; }
    void SetMinValue(float _value);
    float maxValue() const { return highest; }
    void SetMaxValue(float _value);
    bool wholeNumbers() const { return whole; }
    void SetWholeNumbers(bool _value);

    float value() const { return current; }
    void SetValue(float _value);
    void SetValueWithoutNotify(float _value);
    float normalizedValue() const;
    void SetNormalizedValue(float _value);

    void OnPointerDown(PointerEventData& _event) override;
    void OnDrag(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;

protected:
    void Awake() override;

private:
    void Set(float _value, bool _notify);
    float Clamp(float _value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 _screenPoint);

    Direction dir = Direction::LeftToRight;
    float lowest = 0.0f;
    float highest = 1.0f;
    bool whole = false;
    float current = 0.0f;
};

template <> struct EnumNames<Slider::Direction>
{
    static constexpr std::array<std::pair<Slider::Direction, std::string_view>, 4> entries{
        {{Slider::Direction::LeftToRight, "LeftToRight"},
         {Slider::Direction::RightToLeft, "RightToLeft"},
         {Slider::Direction::BottomToTop, "BottomToTop"},
         {Slider::Direction::TopToBottom, "TopToBottom"}}};
};

} // namespace engine
