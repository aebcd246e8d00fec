/*
 * Registers MissionNotificationRefs by name at static initialisation and exposes the mission
 * toast's texts, images and panel through Reflect, after the base class.
 */
#include "game/Scripts/NMenu/ReferenceScripts/MissionNotificationRefs.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<MissionNotificationRefs> registration("MissionNotificationRefs");

void MissionNotificationRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("missionTitleText", missionTitleText);
    _fields.Field("progressText", progressText);
    _fields.Field("goalCompleteText", goalCompleteText);
    _fields.Field("background", background);
    _fields.Field("progressFill", progressFill);
    // A Transform despite the GO suffix, unlike greaterThanGO below, which is a GameObject.
    _fields.Field("panelGO", panelGO);
    _fields.Field("greaterThanGO", greaterThanGO);
}
