#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"

static engine::ComponentRegistration<MenuCarPurchaseCosmetics> registration("MenuCarPurchaseCosmetics");

void MenuCarPurchaseCosmetics::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<CustomiseMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuCarPurchaseCosmetics::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuCarPurchaseCosmetics::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
