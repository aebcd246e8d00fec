/*
 * Hands the renderer a private clone of the image's normal material with its stencil compare set
 * to "not equal", leaving the original untouched for its other users.
 */
#include "game/Scripts/Rendering/InvertedMask.h"

#include "engine/assets/Material.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::ComponentRegistration<InvertedMask> registration("InvertedMask");
// The stencil compare function "not equal".
constexpr int StencilNotEqual = 6;
} // namespace

// Defined here, where Material is a complete type, because the unique_ptr member must be able to
// delete it.
InvertedMask::InvertedMask() = default;
InvertedMask::~InvertedMask() = default;

const engine::Material* InvertedMask::materialForRendering() const
{
    const engine::Material* normal = engine::Image::materialForRendering();
    if (!normal)
        return nullptr;
    // A different source address means the normal material was swapped, so the old clone is
    // replaced.
    if (!invertedMaterial || copiedFrom != normal)
    {
        invertedMaterial = normal->Clone();
        copiedFrom = normal;
    }
    invertedMaterial->SetInt("_StencilComp", StencilNotEqual);
    return invertedMaterial.get();
}
