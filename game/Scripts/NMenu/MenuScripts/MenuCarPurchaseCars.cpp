#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"

static engine::ComponentRegistration<MenuCarPurchaseCars> registration("MenuCarPurchaseCars");

void MenuCarPurchaseCars::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<CarPurchaseMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuCarPurchaseCars::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuCarPurchaseCars::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
