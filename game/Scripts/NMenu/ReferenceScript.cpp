/*
 * Registers the base layout holder and exposes its sort order to the layout data.
 */
#include "game/Scripts/NMenu/ReferenceScript.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<ReferenceScript> registration("ReferenceScript");

void ReferenceScript::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuOrder", menuOrder);
}
