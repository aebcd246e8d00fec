#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/UpgradesMenuRefs.h"

static engine::ComponentRegistration<MenuCarPurchaseUpgrades> registration("MenuCarPurchaseUpgrades");

void MenuCarPurchaseUpgrades::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<UpgradesMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuCarPurchaseUpgrades::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuCarPurchaseUpgrades::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
