/*
 * Drives a tyre tile by switching its selected and equipped overlays; the SetAs methods pass both
 * flags through SetStates, so the two are never lit together.
 */
#include "game/Scripts/NMenu/MenuComponents/TyrePurchaseOption.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

static engine::ComponentRegistration<TyrePurchaseOption> registration("TyrePurchaseOption");

// A missing overlay is skipped and the other one is still updated.
void TyrePurchaseOption::SetStates(bool _selected, bool _equipped)
{
    if (selectedObject != nullptr)
        selectedObject->SetActive(_selected);
    if (equippedObject != nullptr)
        equippedObject->SetActive(_equipped);
}

void TyrePurchaseOption::SetAsPurchaseable()
{
    SetStates(false, false);
}

void TyrePurchaseOption::SetAsBought(const std::string&)
{
    SetStates(false, false);
}

// Clears the equipped mark even when deselecting, so an equipped tyre needs SetAsEquipped again
// afterwards.
void TyrePurchaseOption::SetAsSelected(bool _selected, const std::string&)
{
    SetStates(_selected, false);
}

void TyrePurchaseOption::SetAsEquipped(const std::string&)
{
    SetStates(false, true);
}

void TyrePurchaseOption::Reflect(engine::Fields& _fields)
{
    _fields.Field("selectedObject", selectedObject);
    _fields.Field("equippedObject", equippedObject);
    _fields.Field("tyreImage", tyreImage);
    _fields.Field("selectButton", selectButton);
}
