/*
 * Registers CrewOverviewRefs by name at static initialisation and exposes the crew board's widgets
 * through Reflect, base class first.
 */
#include "game/Scripts/NMenu/ReferenceScripts/CrewOverviewRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

static engine::ComponentRegistration<CrewOverviewRefs> registration("CrewOverviewRefs");

void CrewOverviewRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("mainPanel", mainPanel);
    _fields.Field("tier1GO", tier1GO);
    _fields.Field("tier2GO", tier2GO);
    // The whole vector goes in as one entry, so the number of checks is not fixed by this code.
    _fields.Field("checks", checks);
    _fields.Field("tier1Anim", tier1Anim);
    _fields.Field("tier2Anim", tier2Anim);
    _fields.Field("blackFade", blackFade);
    _fields.Field("continueButton", continueButton);
}
