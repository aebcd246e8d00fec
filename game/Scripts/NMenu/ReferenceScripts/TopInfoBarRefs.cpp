/*
 * Registers the top bar's component and reflects two sets of widgets through one list: those of
 * the visible strip and those of the level-up popup. The popup's members carry the levelUp prefix,
 * which is the only thing that separates them here. Values such as fuel, currency and level are
 * not computed in this code.
 */
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"

static engine::ComponentRegistration<TopInfoBarRefs> registration("TopInfoBarRefs");

void TopInfoBarRefs::Reflect(engine::Fields& _fields)
{
    ReferenceScript::Reflect(_fields);
    _fields.Field("mainPanel", mainPanel);
    _fields.Field("carInfoArea", carInfoArea);
    _fields.Field("userLevelArea", userLevelArea);
    _fields.Field("gradient", gradient);
    _fields.Field("pipTracker", pipTracker);
    // An Image despite the name, so it has no Slider interface to set a value through.
    _fields.Field("expSlider", expSlider);
    _fields.Field("carIcon", carIcon);
    // The normal and the gold fuel bar are separate images, so code that switches between them has
    // two objects to handle.
    _fields.Field("fuelBar", fuelBar);
    _fields.Field("goldFuelBar", goldFuelBar);
    _fields.Field("fuelIcon", fuelIcon);
    _fields.Field("carNameText", carNameText);
    _fields.Field("playerBaseCurrencyText", playerBaseCurrencyText);
    _fields.Field("playerPremiumCurrencyText", playerPremiumCurrencyText);
    _fields.Field("xpLevelText", xpLevelText);
    _fields.Field("fuelTimerText", fuelTimerText);
    _fields.Field("levelUpCashText", levelUpCashText);
    _fields.Field("levelUpGoldText", levelUpGoldText);
    _fields.Field("levelUpLevelText", levelUpLevelText);
    _fields.Field("currentCarTierItem", currentCarTierItem);
    _fields.Field("currencyPlusButton", currencyPlusButton);
    _fields.Field("fuelButton", fuelButton);
    _fields.Field("levelUpContinueButton", levelUpContinueButton);
    // The popup has no GameObject key of its own; it is reached through the object this animation
    // sits on.
    _fields.Field("levelUpAnim", levelUpAnim);
}
