#include "game/Scripts/NMenu/MenuScripts/MenuFreeFuel.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/NotEnoughFuelRefs.h"

static engine::ComponentRegistration<MenuFreeFuel> registration("MenuFreeFuel");

void MenuFreeFuel::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<NotEnoughFuelRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuFreeFuel::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuFreeFuel::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
