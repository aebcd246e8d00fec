/*
 * Paints one part by writing the colour parsed from a hex string into the material at the
 * configured index, then passing the material list back to the renderer.
 */
#include "game/Scripts/Cars/BodyColourChanger.h"

#include <vector>

#include "engine/assets/Material.h"
#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/MeshRenderer.h"
#include "game/Scripts/Utility/ColorX.h"

namespace
{
engine::ComponentRegistration<BodyColourChanger> registration("BodyColourChanger");
}

void BodyColourChanger::Reflect(engine::Fields& _fields)
{
    _fields.Field("meshRendererToChange", meshRendererToChange);
    _fields.Field("bodyColourMaterialIndex", bodyColourMaterialIndex);
}

void BodyColourChanger::ChangeColour(std::string_view _hexValue)
{
    if (meshRendererToChange == nullptr)
        return;
    std::vector<engine::Material*> materials = meshRendererToChange->materials();
    // The range tests come before the subscript, so a bad index is never used: with two materials,
    // index 2 fails the size test and ends in a warning.
    if (bodyColourMaterialIndex < 0 || bodyColourMaterialIndex >= static_cast<int>(materials.size()) ||
        materials[bodyColourMaterialIndex] == nullptr)
    {
        engine::Debug::LogWarning("BodyColourChanger: no paint material at index " +
                                  std::to_string(bodyColourMaterialIndex));
        return;
    }
    // The list holds pointers, so the colour is written to the material object itself, not to a
    // copy.
    materials[bodyColourMaterialIndex]->color = ColorX::GetColourFromHexValue(_hexValue);
    meshRendererToChange->SetMaterials(materials);
}
