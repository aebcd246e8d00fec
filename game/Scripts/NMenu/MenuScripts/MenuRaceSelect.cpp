#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"

static engine::ComponentRegistration<MenuRaceSelect> registration("MenuRaceSelect");

void MenuRaceSelect::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<RaceSelectRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuRaceSelect::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuRaceSelect::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
