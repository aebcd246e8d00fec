/*
 * Registers the stock-rims popup's component and reflects the widgets that present one car
 * together with its purchase and close buttons.
 */
#include "game/Scripts/NMenu/ReferenceScripts/StockRimsPopupRefs.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"

static engine::ComponentRegistration<StockRimsPopupRefs> registration("StockRimsPopupRefs");

void StockRimsPopupRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("menuObject", menuObject);
    // This field and purchaseButton point to the game's own menu components, not engine widgets,
    // which is why their headers are included above.
    _fields.Field("tierItem", tierItem);
    _fields.Field("carNameText", carNameText);
    _fields.Field("descriptionText", descriptionText);
    _fields.Field("carImage", carImage);
    _fields.Field("purchaseButton", purchaseButton);
    _fields.Field("closeButton", closeButton);
}
