#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/MissionsMenuRefs.h"

static engine::ComponentRegistration<MenuMissions> registration("MenuMissions");

void MenuMissions::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<MissionsMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuMissions::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuMissions::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
