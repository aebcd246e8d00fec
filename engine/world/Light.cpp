/*
 * Registers lights, lists their reflected fields and finds the main directional light by walking
 * the live components.
 */
#include "engine/world/Light.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/LiveComponents.h"

// A new light type needs an entry here and a larger array size.
template <> struct engine::EnumNames<engine::LightType>
{
    static constexpr std::array<std::pair<engine::LightType, std::string_view>, 2> entries{
        {{engine::LightType::Directional, "Directional"}, {engine::LightType::Point, "Point"}}};
};

namespace engine
{
namespace
{
ComponentRegistration<Light> registration("Light");
} // namespace

void Light::Reflect(Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("color", color);
    _fields.Field("intensity", intensity);
    _fields.Field("range", range);
}

Light* Light::MainDirectional()
{
    Light* found = nullptr;
    ForEachLiveComponent<Light>(
        [&](Light* _l)
        {
            if (_l->isOn() && _l->type == LightType::Directional)
                found = _l;
            // True stops the walk, so the first match wins and a point or disabled light is passed
            // over.
            return found != nullptr;
        });
    return found;
}

} // namespace engine
