#pragma once
#include "game/Scripts/NMenu/MenuComponents/PurchaseOption.h"

namespace engine
{
class Button;
class GameObject;
class Image;
} // namespace engine

// A paint tile of the cosmetics screen.
class PaintPurchaseOption : public PurchaseOption
{
public:
    // HTML hex notation, as car bodies take it.
    std::string hexColorForCar;
    engine::Image* gradientImage = nullptr;
    engine::GameObject* selectedOverlay = nullptr;
    engine::GameObject* equippedOverlay = nullptr;
    engine::GameObject* lockedIcon = nullptr;
    engine::Button* selectButton = nullptr;
    int baseCurrencyPrice = 0;
    int premiumCurrencyPrice = 0;

    void SetAsEquipped(const std::string& _borderSprite);
    // An empty or malformed colour still paints the conversion's fallback colour.
    void SetColour();

    void SetAsBought(const std::string& _borderSprite) override;
    void SetAsPurchaseable() override;
    // Deselecting leaves the tile as it was: the screen redraws it.
    void SetAsSelected(bool _selected, const std::string& _borderSprite) override;

    void Reflect(engine::Fields& _fields) override;

private:
    void SetStates(bool _selected, bool _locked, bool _equipped);
};
