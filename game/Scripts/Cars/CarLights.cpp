/*
 * Switches a car's head and brake lights by toggling the emission keyword on one material slot of
 * a renderer. Both switches go through SetEmission and then raise a flag, and TrySetDefaultOff
 * reads those flags to turn off only what has not been switched before. It can therefore run after
 * other code has set the lights without undoing that choice.
 */
#include "game/Scripts/Cars/CarLights.h"

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/MeshRenderer.h"

namespace
{
engine::ComponentRegistration<CarLights> registration("CarLights");

constexpr const char* EmissionKeyword = "_EMISSION";

void SetEmission(engine::MeshRenderer* _renderer, int _index, bool _on, engine::Color _colour)
{
    if (_renderer == nullptr)
        return;
    std::vector<engine::Material*> materials = _renderer->materials();
    // An index equal to the slot count is already out of range, and an empty slot is treated the
    // same way: a warning is logged and the renderer stays as it was.
    if (_index < 0 || _index >= static_cast<int>(materials.size()) || materials[_index] == nullptr)
    {
        engine::Debug::LogWarning("CarLights: no light material at index " + std::to_string(_index));
        return;
    }
    engine::Material* material = materials[_index];
    if (_on)
    {
        material->EnableKeyword(EmissionKeyword);
        // The colour is written only when switching on; switching off drops the keyword and leaves
        // the last colour in the material.
        material->SetColor(CarLights::EmissionProperty(), _colour);
    }
    else
        material->DisableKeyword(EmissionKeyword);
    _renderer->SetMaterials(materials);
}
} // namespace

int CarLights::EmissionProperty()
{
    static const int id = engine::Material::PropertyToID("_EmissionColor");
    return id;
}

void CarLights::Reflect(engine::Fields& _fields)
{
    // The two hasSet flags are not listed here, since they track what happened at run time rather
    // than how the car is set up.
    _fields.Field("meshRendererToChange", meshRendererToChange);
    _fields.Field("brakeRenderer", brakeRenderer);
    _fields.Field("lightsMaterialIndex", lightsMaterialIndex);
    _fields.Field("brakesMaterialIndex", brakesMaterialIndex);
    _fields.Field("hasBrakesMaterial", hasBrakesMaterial);
    _fields.Field("usesSeparateRenderers", usesSeparateRenderers);
    _fields.Field("groundLightsObject", groundLightsObject);
}

void CarLights::SetLightsEnabled(bool _enabled)
{
    SetEmission(meshRendererToChange, lightsMaterialIndex, _enabled, engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (groundLightsObject != nullptr)
        groundLightsObject->SetActive(_enabled);
    // Raised even when the renderer is null or the index is bad, so the default-off pass does not
    // try again.
    hasSetLights = true;
}

void CarLights::SetBrakesEnabled(bool _enabled)
{
    // Returning before the flag is raised means a car without a brake material keeps hasSetBrakes
    // false, and each default-off pass comes back here harmlessly.
    if (!hasBrakesMaterial)
        return;
    SetEmission(usesSeparateRenderers ? brakeRenderer : meshRendererToChange, brakesMaterialIndex, _enabled,
                engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    hasSetBrakes = true;
}

void CarLights::TrySetDefaultOff()
{
    if (!hasSetLights)
        SetLightsEnabled(false);
    if (!hasSetBrakes)
        SetBrakesEnabled(false);
}
