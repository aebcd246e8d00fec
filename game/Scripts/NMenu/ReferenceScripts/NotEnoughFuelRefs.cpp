/*
 * Makes the free-fuel popup's component known by name and reflects its two button pointers after
 * the fields of the base class.
 */
#include "game/Scripts/NMenu/ReferenceScripts/NotEnoughFuelRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

static engine::ComponentRegistration<NotEnoughFuelRefs> registration("NotEnoughFuelRefs");

void NotEnoughFuelRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("watchAdButton", watchAdButton);
    _fields.Field("laterButton", laterButton);
}
