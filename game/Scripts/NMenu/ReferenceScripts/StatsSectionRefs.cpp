/*
 * Registers the car stats section's component and reflects its bar object, header texts, images
 * and list of stat items.
 */
#include "game/Scripts/NMenu/ReferenceScripts/StatsSectionRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarStat.h"

static engine::ComponentRegistration<StatsSectionRefs> registration("StatsSectionRefs");

void StatsSectionRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("statsBarGO", statsBarGO);
    _fields.Field("statsSectionTitle", statsSectionTitle);
    _fields.Field("statsSectionSubtitle", statsSectionSubtitle);
    _fields.Field("statsSectionHeaderImage", statsSectionHeaderImage);
    _fields.Field("backgroundImage", backgroundImage);
    // The whole list goes under one key, so position carries the meaning: entry 2 is the power
    // row, and a changed order would put values on the wrong rows.
    _fields.Field("carStats", carStats);
}
