/*
 * Registers the nitro refill popup's component under its class name and hands its widget pointers
 * to the reflection layer, each under a string key equal to the member's name.
 */
#include "game/Scripts/NMenu/ReferenceScripts/NitroEmptyPopupRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<NitroEmptyPopupRefs> registration("NitroEmptyPopupRefs");

void NitroEmptyPopupRefs::Reflect(engine::Fields& _fields)
{
    // The override hides the base version, so the base class's fields are reflected only because
    // of this explicit call.
    ReferenceScript::Reflect(_fields);
    _fields.Field("popup", popup);
    _fields.Field("descriptionText", descriptionText);
    _fields.Field("adButtonText", adButtonText);
    _fields.Field("goldButtonText", goldButtonText);
    _fields.Field("cashButtonText", cashButtonText);
    _fields.Field("watchAdButton", watchAdButton);
    _fields.Field("goldButton", goldButton);
    _fields.Field("cashButton", cashButton);
    _fields.Field("closeButton", closeButton);
}
