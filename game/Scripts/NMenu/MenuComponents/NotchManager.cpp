#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

static engine::ComponentRegistration<NotchManager> registration("NotchManager");

void NotchManager::ToggleBoxColour(bool _black)
{
    if (topBlackBoxImage)
        topBlackBoxImage->color = _black ? engine::Color::black() : engine::Color::clear();
}

void NotchManager::Reflect(engine::Fields& _fields)
{
    _fields.Field("topBlackBoxImage", topBlackBoxImage);
}
