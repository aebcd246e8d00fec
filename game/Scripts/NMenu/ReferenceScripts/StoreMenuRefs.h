#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class ScrollRect;
class Text;
} // namespace engine

// The widgets of the store: one horizontal page of sections with a row of tabs.
class StoreMenuRefs : public ReferenceScript
{
public:
    engine::ScrollRect* mainScroll = nullptr;
    engine::Button* backButton = nullptr;
    engine::Button* nitroButton = nullptr;

    // The nitro tab's two states and its section.
    engine::GameObject* nitroSelected = nullptr;
    engine::GameObject* nitroDeselected = nullptr;
    engine::GameObject* nitroPanel = nullptr;

    engine::Button* nitro0PurchaseButton = nullptr;
    engine::Button* nitro1PurchaseButton = nullptr;
    engine::Button* nitro2PurchaseButton = nullptr;
    engine::Button* nitro3PurchaseButton = nullptr;

    // The last two slots sell nothing yet.
    engine::Text* nitro0PriceText = nullptr;
    engine::Text* nitro1PriceText = nullptr;
    engine::Text* nitro2PriceText = nullptr;
    engine::Text* nitro3PriceText = nullptr;
    engine::Text* nitro4PriceText = nullptr;
    engine::Text* nitro5PriceText = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
