/*
 * Declares a purchase option that can look plain, selected, equipped or locked, together with its
 * widgets and its two prices.
 */
#pragma once
#include "game/Scripts/NMenu/MenuComponents/PurchaseOption.h"

namespace engine
{
class Button;
class GameObject;
class Image;
} // namespace engine

// A rim tile of the cosmetics screen, for aftermarket and stock rims alike.
class RimPurchaseOption : public PurchaseOption
{
public:
    // The setters test the picture and the overlays for null, so a tile may go without them.
    engine::Image* rimImage = nullptr;
    engine::GameObject* selectedImage = nullptr;
    engine::GameObject* equippedIcon = nullptr;
    engine::GameObject* lockedHolder = nullptr;
    engine::Button* selectButton = nullptr;
    int baseCurrencyPrice = 0;
    int premiumCurrencyPrice = 0;

    void SetAsEquipped(const std::string& _borderSprite);
    void SetAsLocked();
    void SetRimImage(const std::string& _rimSprite);

    void SetAsBought(const std::string& _borderSprite) override;
    void SetAsPurchaseable() override;
    void SetAsSelected(bool _selected, const std::string& _borderSprite) override;

    void Reflect(engine::Fields& _fields) override;

private:
    // The overlays are written only here, which keeps them exclusive.
    void SetStates(bool _selected, bool _equipped, bool _locked);
};
