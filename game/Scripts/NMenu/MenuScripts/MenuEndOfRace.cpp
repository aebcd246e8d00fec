#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/EndOfRaceRefs.h"

static engine::ComponentRegistration<MenuEndOfRace> registration("MenuEndOfRace");

void MenuEndOfRace::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<EndOfRaceRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuEndOfRace::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuEndOfRace::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
