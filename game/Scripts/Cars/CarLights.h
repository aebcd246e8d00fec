#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class GameObject;
class MeshRenderer;
} // namespace engine

// Head and brake lights: emission on the body's light materials and a ground-lights object.
class CarLights : public engine::Behaviour
{
public:
    void SetLightsEnabled(bool _enabled);
    void SetBrakesEnabled(bool _enabled);
    // Switches off whatever nothing has switched yet, so an earlier switch stands.
    void TrySetDefaultOff();

    void Reflect(engine::Fields& _fields) override;

    // Id of "_EmissionColor", taken on first use.
    static int EmissionProperty();

    engine::MeshRenderer* meshRendererToChange = nullptr;
    engine::MeshRenderer* brakeRenderer = nullptr;
    int lightsMaterialIndex = 0;
    int brakesMaterialIndex = 0;
    bool hasBrakesMaterial = true;
    bool usesSeparateRenderers = false;
    bool hasSetLights = false;
    bool hasSetBrakes = false;
    engine::GameObject* groundLightsObject = nullptr;
};
