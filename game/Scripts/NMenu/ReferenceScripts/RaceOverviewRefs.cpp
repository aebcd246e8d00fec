/*
 * Registers the versus panel's component and reflects its widgets: the player's car, the
 * opponent's name and car, the two tier items and the skip controls. It has no display or tap
 * logic; it only ties string keys to members.
 */
#include "game/Scripts/NMenu/ReferenceScripts/RaceOverviewRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"

// Constructed during static initialisation, so no explicit call is needed to register the type.
static engine::ComponentRegistration<RaceOverviewRefs> registration("RaceOverviewRefs");

void RaceOverviewRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("panel", panel);
    _fields.Field("meCarNameText", meCarNameText);
    _fields.Field("meCarDifficultyText", meCarDifficultyText);
    _fields.Field("meCarIcon", meCarIcon);
    _fields.Field("oppNameText", oppNameText);
    _fields.Field("oppCarNameText", oppCarNameText);
    _fields.Field("oppCarDifficultyText", oppCarDifficultyText);
    _fields.Field("oppCarIcon", oppCarIcon);
    _fields.Field("skipButton", skipButton);
    // Despite its name this is a RectTransform, so the field gives access to the hint's placement
    // and not to its wording.
    _fields.Field("skipText", skipText);
    _fields.Field("raceOverviewPlayerTier", raceOverviewPlayerTier);
    _fields.Field("raceOverviewOpponentTier", raceOverviewOpponentTier);
}
