/*
 * Registers LoadingScreenRefs by name at static initialisation and exposes its single tip text
 * through Reflect, after the base class.
 */
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<LoadingScreenRefs> registration("LoadingScreenRefs");

void LoadingScreenRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("tipText", tipText);
}
