/*
 * Declares a purchase option that can look plain, selected or equipped, with no locked state.
 */
#pragma once
#include "game/Scripts/NMenu/MenuComponents/PurchaseOption.h"

namespace engine
{
class Button;
class GameObject;
class Image;
} // namespace engine

// A tyre tile of the cosmetics screen.
class TyrePurchaseOption : public PurchaseOption
{
public:
    // Either overlay may be null, as SetStates tests both.
    engine::GameObject* selectedObject = nullptr;
    engine::GameObject* equippedObject = nullptr;
    engine::Image* tyreImage = nullptr;
    engine::Button* selectButton = nullptr;

    void SetAsEquipped(const std::string& _borderSprite);

    void SetAsBought(const std::string& _borderSprite) override;
    void SetAsPurchaseable() override;
    void SetAsSelected(bool _selected, const std::string& _borderSprite) override;

    void Reflect(engine::Fields& _fields) override;

private:
    // Takes both flags at once, so a caller cannot change one and forget the other.
    void SetStates(bool _selected, bool _equipped);
};
