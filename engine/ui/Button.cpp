/*
 * Sends pointer clicks and presses from code through one interactability check, so a blocked
 * button leaves its onClick listeners uncalled.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<Button> registration("Button");
}

bool Button::Press()
{
    if (!IsInteractable())
        return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Reflect(Fields& _fields)
{
    Selectable::Reflect(_fields);
}

} // namespace engine
