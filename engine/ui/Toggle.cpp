/*
 * Flips a stored value on clicks and keeps a graphic's enabled state equal to it, with both
 * setters ending in ShowGraphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine
{
namespace
{
ComponentRegistration<Toggle> registration("Toggle");
}

void Toggle::SetIsOn(bool _value)
{
    if (on == _value)
        return;
    // The value and graphic change first, so listeners see the new state.
    SetIsOnWithoutNotify(_value);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool _value)
{
    on = _value;
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (graphic)
        graphic->SetEnabled(on);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!on);
}

void Toggle::Awake()
{
    Selectable::Awake();
    // Applies a starting value that went through no setter.
    ShowGraphic();
}

void Toggle::Reflect(Fields& _fields)
{
    Selectable::Reflect(_fields);
    _fields.Field("isOn", on);
    _fields.Field("graphic", graphic);
}

} // namespace engine
