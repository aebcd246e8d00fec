#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine
{

enum class LightType
{
    Directional,
    Point
};

// A light; on while the component is enabled on an active object. The desktop renderer shades faces
// by the first live directional light (its forward is the direction the light travels).
class Light : public Behaviour
{
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f; // point lights only

    bool isOn() const { return isActiveAndEnabled(); }
    // The first live directional light, or null.
    static Light* MainDirectional();

    void Reflect(Fields& _fields) override;
};

} // namespace engine
