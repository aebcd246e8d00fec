#include "game/Scripts/Cars/CarWheel.h"

#include "engine/assets/Material.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/MeshRenderer.h"

namespace
{
engine::ComponentRegistration<CarWheel> registration("CarWheel");
}

void CarWheel::Wheel::Reflect(engine::Fields& _fields)
{
    _fields.Field("mainObject", mainObject);
    _fields.Field("tyreRenderer", tyreRenderer);
    _fields.Field("rimRenderer", rimRenderer);
}

void CarWheel::Reflect(engine::Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("matteMaterial", matteMaterial);
    _fields.Field("darkInsideMaterial", darkInsideMaterial);
    _fields.Field("metallicMaterial", metallicMaterial);
    _fields.Field("sizeSmall", sizeSmall);
    _fields.Field("sizeMedium", sizeMedium);
    _fields.Field("sizeLarge", sizeLarge);
    _fields.Field("sizeExtraLarge", sizeExtraLarge);
}
