/*
 * Connects the widgets of the car purchase screen to the layout data. The component is registered
 * under its class name, and Reflect then pairs each widget pointer with a name; the class does
 * nothing else here, so the screen's behaviour lies with the code that uses the pointers.
 */
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/Utility/TransparencyHandler.h"

// Runs during static initialisation, and the string is the name the type is registered under.
static engine::ComponentRegistration<CarPurchaseMenuRefs> registration("CarPurchaseMenuRefs");

void CarPurchaseMenuRefs::Reflect(engine::Fields& _fields)
{
    // The base call adds menuOrder; without it this layout's sort key would not be listed with the
    // fields.
    ReferenceScript::Reflect(_fields);
    // The strings are the names used for binding, so renaming one here means renaming it in the
    // layout as well.
    _fields.Field("backButton", backButton);
    _fields.Field("backToTiersButton", backToTiersButton);
    // Each of the five tiers has a button here, a transparency handler and a notification further
    // down, so another tier needs an entry in all three groups.
    _fields.Field("tier1Button", tier1Button);
    _fields.Field("tier2Button", tier2Button);
    _fields.Field("tier3Button", tier3Button);
    _fields.Field("tier4Button", tier4Button);
    _fields.Field("tier5Button", tier5Button);
    _fields.Field("equipButton", equipButton);
    _fields.Field("testDriveButton", testDriveButton);
    _fields.Field("amateurButton", amateurButton);
    _fields.Field("rookieButton", rookieButton);
    _fields.Field("proButton", proButton);
    _fields.Field("baseCurrencyPurchaseButton", baseCurrencyPurchaseButton);
    _fields.Field("premiumCurrencyPurchaseButton", premiumCurrencyPurchaseButton);
    _fields.Field("amateurButtonImage", amateurButtonImage);
    _fields.Field("rookieButtonImage", rookieButtonImage);
    _fields.Field("proButtonImage", proButtonImage);
    _fields.Field("testDriveIcon", testDriveIcon);
    _fields.Field("fade", fade);
    _fields.Field("backTransparencyHandler", backTransparencyHandler);
    _fields.Field("tier1TransparencyHandler", tier1TransparencyHandler);
    _fields.Field("tier2TransparencyHandler", tier2TransparencyHandler);
    _fields.Field("tier3TransparencyHandler", tier3TransparencyHandler);
    _fields.Field("tier4TransparencyHandler", tier4TransparencyHandler);
    _fields.Field("tier5TransparencyHandler", tier5TransparencyHandler);
    _fields.Field("adText", adText);
    _fields.Field("baseCarPurchaseOption", baseCarPurchaseOption);
    _fields.Field("purchaseOptionsParent", purchaseOptionsParent);
    _fields.Field("tiersBottomBar", tiersBottomBar);
    _fields.Field("carsBottomBar", carsBottomBar);
    _fields.Field("purchaseButtonsHolderGO", purchaseButtonsHolderGO);
    _fields.Field("categoryOptionsHolder", categoryOptionsHolder);
    _fields.Field("tier1Notification", tier1Notification);
    _fields.Field("tier2Notification", tier2Notification);
    _fields.Field("tier3Notification", tier3Notification);
    _fields.Field("tier4Notification", tier4Notification);
    _fields.Field("tier5Notification", tier5Notification);
    _fields.Field("loadingWheel", loadingWheel);
}
