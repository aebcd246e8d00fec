/*
 * Holds the widgets of the cosmetics screen: navigation bars for paint, rims and tyres, the
 * purchase and equip controls, the rim size buttons and the notifications. The class only stores
 * pointers, which start null and are exposed by name through Reflect. Showing, hiding and wiring
 * the widgets is left to the code that uses it.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class ScrollRect;
class Transform;
} // namespace engine
class PurchaseButton;

// The widgets of the cosmetics screen's layout.
class CustomiseMenuRefs : public ReferenceScript
{
public:
    // Every tile of the four lists lives here.
    engine::Transform* purchaseOptionsParent = nullptr;
    engine::ScrollRect* purchaseScroll = nullptr;
    engine::GameObject* rimSizeButtonParent = nullptr;
    // Information popups: an action that needs an aftermarket rim, and paint on a car that takes none.
    engine::GameObject* stockRimsCustomiseGO = nullptr;
    engine::GameObject* paintCustomiseGO = nullptr;
    // Three bars are declared from here on, and each is followed by buttons that include a back
    // button. The back buttons are separate widgets, so a handler set on one does not cover the
    // other two.
    engine::GameObject* cosmeticsNavBar = nullptr;
    engine::Button* paintButton = nullptr;
    engine::Button* rimsButton = nullptr;
    engine::Button* tyresButton = nullptr;
    engine::Button* mainBackButton = nullptr;
    engine::GameObject* rimsNavBar = nullptr;
    engine::Button* stockRimsButton = nullptr;
    engine::Button* amRimsButton = nullptr;
    engine::Button* rimsBackButton = nullptr;
    engine::GameObject* backOnlyNavBar = nullptr;
    engine::Button* singleBackButton = nullptr;
    engine::GameObject* purchaseButtonsHolderGO = nullptr;
    PurchaseButton* baseCurrencyPurchaseButton = nullptr;
    PurchaseButton* premiumCurrencyPurchaseButton = nullptr;
    engine::Button* equipButton = nullptr;
    engine::Button* stockRimsOKButton = nullptr;
    engine::Button* paintOKButton = nullptr;
    engine::Button* smallRimButton = nullptr;
    engine::Button* mediumRimButton = nullptr;
    engine::Button* largeRimButton = nullptr;
    // Images in the same small, medium, large order as the buttons above.
    engine::Image* smallRimButtonImg = nullptr;
    engine::Image* mediumRimButtonImg = nullptr;
    engine::Image* largeRimButtonImg = nullptr;
    engine::GameObject* paintsNotification = nullptr;
    engine::GameObject* tyresNotification = nullptr;
    engine::GameObject* rimsNotification = nullptr;
    engine::GameObject* stockRimsNotification = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
