/*
 * Shows a paint tile's state by switching three marker objects on or off. Each state method hands
 * one full combination to SetStates, so at most one marker is lit and the latest call replaces
 * whatever was shown before. SetColour stands apart from the states and reads hexColorForCar,
 * which must be filled before it is called.
 */
#include "game/Scripts/NMenu/MenuComponents/PaintPurchaseOption.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Utility/ColorX.h"

static engine::ComponentRegistration<PaintPurchaseOption> registration("PaintPurchaseOption");

void PaintPurchaseOption::SetStates(bool _selected, bool _locked, bool _equipped)
{
    // Each marker is optional, so a tile that lacks one still updates the others.
    if (selectedOverlay != nullptr)
        selectedOverlay->SetActive(_selected);
    if (lockedIcon != nullptr)
        lockedIcon->SetActive(_locked);
    if (equippedOverlay != nullptr)
        equippedOverlay->SetActive(_equipped);
}

void PaintPurchaseOption::SetAsPurchaseable()
{
    SetStates(false, true, false);
}

void PaintPurchaseOption::SetAsBought(const std::string&)
{
    // Having no marker at all is what tells an owned tile from a locked one.
    SetStates(false, false, false);
}

void PaintPurchaseOption::SetAsSelected(bool _selected, const std::string&)
{
    // Selecting the equipped tile also turns its equipped overlay off, since the three flags are
    // written together.
    if (_selected)
        SetStates(true, false, false);
}

void PaintPurchaseOption::SetAsEquipped(const std::string&)
{
    SetStates(false, false, true);
}

void PaintPurchaseOption::SetColour()
{
    if (hexColorForCar.empty())
        engine::Debug::LogError("Trying to set colour with empty hex value");
    if (gradientImage != nullptr)
        gradientImage->color = ColorX::GetColourFromHexValue(hexColorForCar);
}

void PaintPurchaseOption::Reflect(engine::Fields& _fields)
{
    _fields.Field("hexColorForCar", hexColorForCar);
    _fields.Field("gradientImage", gradientImage);
    _fields.Field("selectedOverlay", selectedOverlay);
    _fields.Field("equippedOverlay", equippedOverlay);
    _fields.Field("lockedIcon", lockedIcon);
    _fields.Field("selectButton", selectButton);
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
}
