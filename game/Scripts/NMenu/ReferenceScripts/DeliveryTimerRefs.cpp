/*
 * Registers DeliveryTimerRefs by name at static initialisation and lists the delivery popup's
 * texts and buttons for reflection, after the base class's part.
 */
#include "game/Scripts/NMenu/ReferenceScripts/DeliveryTimerRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<DeliveryTimerRefs> registration("DeliveryTimerRefs");

void DeliveryTimerRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("titleText", titleText);
    _fields.Field("timerDescriptionText", timerDescriptionText);
    _fields.Field("upgradeCostText", upgradeCostText);
    _fields.Field("watchAdButton", watchAdButton);
    // The key repeats the member's name; the currency behind it is gems.
    _fields.Field("payCoinsButton", payCoinsButton);
    _fields.Field("closeButton", closeButton);
}
