#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"

static engine::ComponentRegistration<MenuMain> registration("MenuMain");

void MenuMain::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<MainMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuMain::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuMain::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
