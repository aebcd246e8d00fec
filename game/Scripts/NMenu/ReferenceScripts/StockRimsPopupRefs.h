/*
 * Holds the stock-rims popup's widgets as raw pointers, null until something fills them.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
// Forward declarations are enough here because the class stores only pointers; the .cpp file
// includes the full definitions.
class CarTierMenuItem;
class PurchaseButton;

// The widgets of the stock-rims popup's layout.
class StockRimsPopupRefs : public ReferenceScript
{
public:
    engine::GameObject* menuObject = nullptr;
    CarTierMenuItem* tierItem = nullptr;
    engine::Text* carNameText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Image* carImage = nullptr;
    PurchaseButton* purchaseButton = nullptr;
    engine::Button* closeButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
