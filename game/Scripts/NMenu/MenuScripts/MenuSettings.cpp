#include "game/Scripts/NMenu/MenuScripts/MenuSettings.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"

static engine::ComponentRegistration<MenuSettings> registration("MenuSettings");

void MenuSettings::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<SettingsMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuSettings::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuSettings::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
