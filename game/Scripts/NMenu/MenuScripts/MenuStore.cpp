#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/StoreMenuRefs.h"

static engine::ComponentRegistration<MenuStore> registration("MenuStore");

void MenuStore::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<StoreMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuStore::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuStore::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
