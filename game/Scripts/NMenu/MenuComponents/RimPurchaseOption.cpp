/*
 * Drives a rim tile by switching its selected, equipped and locked overlays. The SetAs methods all
 * go through SetStates, which writes the three flags together, so a new state clears the one
 * before and no two overlays are lit at once.
 */
#include "game/Scripts/NMenu/MenuComponents/RimPurchaseOption.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

static engine::ComponentRegistration<RimPurchaseOption> registration("RimPurchaseOption");

// Each pointer is tested on its own, so a tile that lacks one overlay still shows the others.
void RimPurchaseOption::SetStates(bool _selected, bool _equipped, bool _locked)
{
    if (selectedImage != nullptr)
        selectedImage->SetActive(_selected);
    if (equippedIcon != nullptr)
        equippedIcon->SetActive(_equipped);
    if (lockedHolder != nullptr)
        lockedHolder->SetActive(_locked);
}

void RimPurchaseOption::SetAsPurchaseable()
{
    SetStates(false, false, false);
}

void RimPurchaseOption::SetAsBought(const std::string&)
{
    SetStates(false, false, false);
}

// Selecting or deselecting also clears the equipped and locked marks; a caller that wants the
// equipped mark back must call SetAsEquipped afterwards.
void RimPurchaseOption::SetAsSelected(bool _selected, const std::string&)
{
    SetStates(_selected, false, false);
}

void RimPurchaseOption::SetAsEquipped(const std::string&)
{
    SetStates(false, true, false);
}

void RimPurchaseOption::SetAsLocked()
{
    SetStates(false, false, true);
}

void RimPurchaseOption::SetRimImage(const std::string& _rimSprite)
{
    if (rimImage != nullptr)
        rimImage->sprite = _rimSprite;
}

void RimPurchaseOption::Reflect(engine::Fields& _fields)
{
    _fields.Field("rimImage", rimImage);
    _fields.Field("selectedImage", selectedImage);
    _fields.Field("equippedIcon", equippedIcon);
    _fields.Field("lockedHolder", lockedHolder);
    _fields.Field("selectButton", selectButton);
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
}
