/*
 * Registers MissionsMenuRefs with the engine and lists the missions menu's widgets for reflection.
 * Reflect runs the base class, then passes the daily and career sides of the menu under separate
 * keys, together with what belongs to neither, such as the title and the close button.
 */
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<MissionsMenuRefs> registration("MissionsMenuRefs");

void MissionsMenuRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("dailyTab", dailyTab);
    _fields.Field("careerTab", careerTab);
    _fields.Field("animationCoin", animationCoin);
    _fields.Field("animationRep", animationRep);
    _fields.Field("dailyCompletePopup", dailyCompletePopup);
    // From here to careerButton the entries go in pairs, daily before career. The button images
    // and the panels further down follow the same order.
    _fields.Field("dailyMissionsNotification", dailyMissionsNotification);
    _fields.Field("careerMissionsNotification", careerMissionsNotification);
    _fields.Field("dailyMissionsNotificationText", dailyMissionsNotificationText);
    _fields.Field("careerMissionsNotificationText", careerMissionsNotificationText);
    _fields.Field("dailyButton", dailyButton);
    _fields.Field("careerButton", careerButton);
    _fields.Field("closeButton", closeButton);
    _fields.Field("popupDismissButton", popupDismissButton);
    _fields.Field("dailyButtonImage", dailyButtonImage);
    _fields.Field("careerButtonImage", careerButtonImage);
    _fields.Field("timeRemainingText", timeRemainingText);
    _fields.Field("titleText", titleText);
    _fields.Field("dailyPanels", dailyPanels);
    _fields.Field("careerPanels", careerPanels);
    // The two sides are not symmetrical: a total panel is listed only for daily, and a scroll only
    // for career.
    _fields.Field("dailyTotalPanel", dailyTotalPanel);
    _fields.Field("careerScroll", careerScroll);
}
