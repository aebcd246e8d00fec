/*
 * Registers the store screen's component and reflects its scroll area, back button, nitro tab and
 * the widgets of the nitro slots. Each slot is spread over numbered members instead of a list, so
 * the digit in the key is what joins a button to its price text.
 */
#include "game/Scripts/NMenu/ReferenceScripts/StoreMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<StoreMenuRefs> registration("StoreMenuRefs");

void StoreMenuRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("mainScroll", mainScroll);
    _fields.Field("backButton", backButton);
    _fields.Field("nitroButton", nitroButton);
    _fields.Field("nitroSelected", nitroSelected);
    _fields.Field("nitroDeselected", nitroDeselected);
    _fields.Field("nitroPanel", nitroPanel);
    // There are four purchase buttons but six price texts. Slots 0 to 3 have both, while 4 and 5
    // have a text only, so code that walks all six texts cannot use the same index for a button.
    _fields.Field("nitro0PurchaseButton", nitro0PurchaseButton);
    _fields.Field("nitro1PurchaseButton", nitro1PurchaseButton);
    _fields.Field("nitro2PurchaseButton", nitro2PurchaseButton);
    _fields.Field("nitro3PurchaseButton", nitro3PurchaseButton);
    _fields.Field("nitro0PriceText", nitro0PriceText);
    _fields.Field("nitro1PriceText", nitro1PriceText);
    _fields.Field("nitro2PriceText", nitro2PriceText);
    _fields.Field("nitro3PriceText", nitro3PriceText);
    _fields.Field("nitro4PriceText", nitro4PriceText);
    _fields.Field("nitro5PriceText", nitro5PriceText);
}
