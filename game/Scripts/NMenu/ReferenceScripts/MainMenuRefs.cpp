/*
 * Registers MainMenuRefs with the engine and lists the main menu's widgets by name. After the base
 * class, Reflect passes the navigation bar and idle panel, then the button images, the buttons and
 * the badges.
 */
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<MainMenuRefs> registration("MainMenuRefs");

void MainMenuRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("bottomNav", bottomNav);
    _fields.Field("idleStartPanel", idleStartPanel);
    // Images are listed for four of the six buttons; settingsButton and goalsButton have none.
    _fields.Field("carsImage", carsImage);
    _fields.Field("upgradeImage", upgradeImage);
    _fields.Field("customiseImage", customiseImage);
    _fields.Field("raceImage", raceImage);
    _fields.Field("settingsButton", settingsButton);
    _fields.Field("goalsButton", goalsButton);
    _fields.Field("carsButton", carsButton);
    _fields.Field("upgradeButton", upgradeButton);
    _fields.Field("customiseButton", customiseButton);
    _fields.Field("raceButton", raceButton);
    // Each badge takes two entries, the object and its count text, so a new badge needs both here
    // and in the header.
    _fields.Field("carsNotification", carsNotification);
    _fields.Field("carsNotificationText", carsNotificationText);
    _fields.Field("upgradesNotification", upgradesNotification);
    _fields.Field("upgradesNotificationText", upgradesNotificationText);
    _fields.Field("cosmeticsNotification", cosmeticsNotification);
    _fields.Field("cosmeticsNotificationText", cosmeticsNotificationText);
    _fields.Field("missionsNotification", missionsNotification);
    _fields.Field("missionsNotificationText", missionsNotificationText);
}
