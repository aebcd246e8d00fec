/*
 * Registers CustomiseMenuRefs with the engine's type registry and describes its members for
 * reflection. Reflect runs the base class's part, then hands over the members in the order the
 * header declares them, from the tile area through the navigation bars and purchase controls to
 * the notifications. It tests none of them, so a member that is still null is passed along like
 * the others.
 */
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"

// Static, so the object is private to this file. The string is written out by hand and not derived
// from the class, so renaming the class leaves the registered name as it was.
static engine::ComponentRegistration<CustomiseMenuRefs> registration("CustomiseMenuRefs");

void CustomiseMenuRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("purchaseOptionsParent", purchaseOptionsParent);
    _fields.Field("purchaseScroll", purchaseScroll);
    _fields.Field("rimSizeButtonParent", rimSizeButtonParent);
    _fields.Field("stockRimsCustomiseGO", stockRimsCustomiseGO);
    _fields.Field("paintCustomiseGO", paintCustomiseGO);
    _fields.Field("cosmeticsNavBar", cosmeticsNavBar);
    _fields.Field("paintButton", paintButton);
    _fields.Field("rimsButton", rimsButton);
    _fields.Field("tyresButton", tyresButton);
    _fields.Field("mainBackButton", mainBackButton);
    _fields.Field("rimsNavBar", rimsNavBar);
    _fields.Field("stockRimsButton", stockRimsButton);
    _fields.Field("amRimsButton", amRimsButton);
    _fields.Field("rimsBackButton", rimsBackButton);
    _fields.Field("backOnlyNavBar", backOnlyNavBar);
    _fields.Field("singleBackButton", singleBackButton);
    _fields.Field("purchaseButtonsHolderGO", purchaseButtonsHolderGO);
    // The class header only declares PurchaseButton by name; the include above supplies the full
    // type for this file.
    _fields.Field("baseCurrencyPurchaseButton", baseCurrencyPurchaseButton);
    _fields.Field("premiumCurrencyPurchaseButton", premiumCurrencyPurchaseButton);
    _fields.Field("equipButton", equipButton);
    _fields.Field("stockRimsOKButton", stockRimsOKButton);
    _fields.Field("paintOKButton", paintOKButton);
    _fields.Field("smallRimButton", smallRimButton);
    _fields.Field("mediumRimButton", mediumRimButton);
    _fields.Field("largeRimButton", largeRimButton);
    _fields.Field("smallRimButtonImg", smallRimButtonImg);
    _fields.Field("mediumRimButtonImg", mediumRimButtonImg);
    _fields.Field("largeRimButtonImg", largeRimButtonImg);
    _fields.Field("paintsNotification", paintsNotification);
    _fields.Field("tyresNotification", tyresNotification);
    _fields.Field("rimsNotification", rimsNotification);
    _fields.Field("stockRimsNotification", stockRimsNotification);
}
