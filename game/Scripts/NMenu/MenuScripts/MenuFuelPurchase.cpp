#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/FuelPurchaseRefs.h"

static engine::ComponentRegistration<MenuFuelPurchase> registration("MenuFuelPurchase");

void MenuFuelPurchase::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<FuelPurchaseRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuFuelPurchase::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuFuelPurchase::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
