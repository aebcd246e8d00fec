/*
 * Works out how a pressable control should look from its pressed flag and whether it may be used.
 * Nothing is pushed to the graphic: the tint and sprite are computed anew at each call, so a
 * change of state shows at the next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine
{

bool Selectable::IsInteractable() const
{
    return isInteractable && enabled() && gameObject()->activeInHierarchy() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

Color Selectable::CurrentTint() const
{
    if (transition != Transition::ColorTint)
        return Color::white();
    // Disabled is tested first, so it outranks a press still held.
    if (!IsInteractable())
        return colors.disabledColor;
    return pressed ? colors.pressedColor : colors.normalColor;
}

std::string_view Selectable::CurrentSpriteOverride() const
{
    if (transition != Transition::SpriteSwap)
        return {};
    if (!IsInteractable())
        return spriteState.disabledSprite;
    return pressed ? std::string_view(spriteState.pressedSprite) : std::string_view{};
}

void Selectable::OnPointerDown(PointerEventData&)
{
    // A press on a control that cannot be used is not recorded.
    pressed = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pressed = false;
}

void Selectable::Awake()
{
    // A control with no graphic named looks after the one on its own object.
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable()
{
    // Without this the control would still count as pressed if enabled again before a pointer-up.
    pressed = false;
}

void Selectable::Reflect(Fields& _fields)
{
    bool value = isInteractable;
    _fields.Field("interactable", value);
    isInteractable = value;
    _fields.Field("targetGraphic", targetGraphic);
    _fields.Field("transition", transition);
    _fields.Field("colors", colors);
    _fields.Field("spriteState", spriteState);
}

} // namespace engine
