/*
 * Registers FuelPurchaseRefs by name at static initialisation and exposes the fuel menu's four
 * buttons, ad, free, pay and close, through Reflect after the base class.
 */
#include "game/Scripts/NMenu/ReferenceScripts/FuelPurchaseRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"

static engine::ComponentRegistration<FuelPurchaseRefs> registration("FuelPurchaseRefs");

void FuelPurchaseRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("watchAdButton", watchAdButton);
    _fields.Field("freeButton", freeButton);
    _fields.Field("payButton", payButton);
    _fields.Field("closeButton", closeButton);
}
