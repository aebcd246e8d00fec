/*
 * Holds the pointers through which the car dealership's widgets are reached, with no logic of its
 * own beyond the Reflect override. Every pointer starts null, so a widget can be used only once
 * its member has been filled. Engine and game types are only forward declared, which keeps their
 * headers out of each file that includes this one; code that calls into a widget must include that
 * widget's own header.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine
class CarPurchaseOption;
class PurchaseButton;
class TransparencyHandler;

// The widgets of the car dealership's layout.
class CarPurchaseMenuRefs : public ReferenceScript
{
public:
    engine::Button* backButton = nullptr;
    engine::Button* backToTiersButton = nullptr;
    // Tiers are separate members, not an array. The numbers 1 to 5 recur here, in the transparency
    // handlers and in the notifications, so a change in the number of tiers touches all three
    // groups.
    engine::Button* tier1Button = nullptr;
    engine::Button* tier2Button = nullptr;
    engine::Button* tier3Button = nullptr;
    engine::Button* tier4Button = nullptr;
    engine::Button* tier5Button = nullptr;
    engine::Button* equipButton = nullptr;
    engine::Button* testDriveButton = nullptr;
    engine::Button* amateurButton = nullptr;
    engine::Button* rookieButton = nullptr;
    engine::Button* proButton = nullptr;
    PurchaseButton* baseCurrencyPurchaseButton = nullptr;
    PurchaseButton* premiumCurrencyPurchaseButton = nullptr;
    // A button and its image are separate pointers, and setting one does not set the other.
    engine::Image* amateurButtonImage = nullptr;
    engine::Image* rookieButtonImage = nullptr;
    engine::Image* proButtonImage = nullptr;
    engine::Image* testDriveIcon = nullptr;
    // Full screen, for the dip to black between two cars.
    engine::Image* fade = nullptr;
    TransparencyHandler* backTransparencyHandler = nullptr;
    TransparencyHandler* tier1TransparencyHandler = nullptr;
    TransparencyHandler* tier2TransparencyHandler = nullptr;
    TransparencyHandler* tier3TransparencyHandler = nullptr;
    TransparencyHandler* tier4TransparencyHandler = nullptr;
    TransparencyHandler* tier5TransparencyHandler = nullptr;
    engine::Text* adText = nullptr;
    // The template every tile is copied from.
    CarPurchaseOption* baseCarPurchaseOption = nullptr;
    engine::Transform* purchaseOptionsParent = nullptr;
    engine::GameObject* tiersBottomBar = nullptr;
    engine::GameObject* carsBottomBar = nullptr;
    engine::GameObject* purchaseButtonsHolderGO = nullptr;
    engine::GameObject* categoryOptionsHolder = nullptr;
    engine::GameObject* tier1Notification = nullptr;
    engine::GameObject* tier2Notification = nullptr;
    engine::GameObject* tier3Notification = nullptr;
    engine::GameObject* tier4Notification = nullptr;
    engine::GameObject* tier5Notification = nullptr;
    engine::GameObject* loadingWheel = nullptr;

    // A new member above also needs an entry in this method, or reflection does not see it.
    void Reflect(engine::Fields& _fields) override;
};
