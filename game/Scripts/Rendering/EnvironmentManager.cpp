/*
 * Turns off the listed props when the saved device profile is Unknown or Low, so an unmeasured
 * device is treated like a weak one.
 */
#include "game/Scripts/Rendering/EnvironmentManager.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
const engine::ComponentRegistration<EnvironmentManager> registration("EnvironmentManager");
}

void EnvironmentManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("propsToDisable", propsToDisable);
}

void EnvironmentManager::ToggleProps()
{
    const GraphicalQuality profile = QualityManager::DeviceQuality();
    if (profile != GraphicalQuality::Unknown && profile != GraphicalQuality::Low)
        return;
    // This only switches props off; empty slots in the list are skipped.
    for (engine::GameObject* prop : propsToDisable)
        if (prop)
            prop->SetActive(false);
}
