#include "game/Scripts/NMenu/MenuScripts/MenuDeliveryTimer.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/NMenu/ReferenceScripts/DeliveryTimerRefs.h"

static engine::ComponentRegistration<MenuDeliveryTimer> registration("MenuDeliveryTimer");

void MenuDeliveryTimer::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<DeliveryTimerRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { ContinueShow(_animate); });
}

void MenuDeliveryTimer::Show(UpgradePurchaseType _upgradeType, CarType _carType)
{
    upgradeType = _upgradeType;
    carType = _carType;
    Show(true);
}

void MenuDeliveryTimer::ContinueShow(bool _animate)
{
    IMenu::Show(_animate);
}

void MenuDeliveryTimer::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
