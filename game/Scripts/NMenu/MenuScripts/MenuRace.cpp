#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"

static engine::ComponentRegistration<MenuRace> registration("MenuRace");

void MenuRace::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<InGameRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuRace::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuRace::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
