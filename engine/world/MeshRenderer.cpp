/*
 * Keeps a list of every renderer, swaps shared materials for private copies on first request, and
 * works out the surface and world bounds that drawing needs. Reading the surface goes through the
 * shared list and so never triggers the copying.
 */
#include "engine/world/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Material.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

template <> struct engine::EnumNames<engine::MeshShape>
{
    static constexpr std::array<std::pair<engine::MeshShape, std::string_view>, 3> entries{
        {{engine::MeshShape::Box, "Box"},
         {engine::MeshShape::Cylinder, "Cylinder"},
         {engine::MeshShape::Quad, "Quad"}}};
};

namespace engine
{
namespace
{
ComponentRegistration<MeshRenderer> registration("MeshRenderer");
} // namespace

namespace
{
std::vector<MeshRenderer*>& Live()
{
    static std::vector<MeshRenderer*> list;
    return list;
}
} // namespace

MeshRenderer::MeshRenderer()
{
    Live().push_back(this);
}
MeshRenderer::~MeshRenderer()
{
    // Without this, All() would hand out a pointer to a destroyed renderer.
    std::erase(Live(), this);
}

const std::vector<MeshRenderer*>& MeshRenderer::All()
{
    return Live();
}

void MeshRenderer::Reflect(Fields& _fields)
{
    _fields.Field("shape", shape);
    _fields.Field("sharedMaterials", sharedMaterials);
}

const std::vector<Material*>& MeshRenderer::materials()
{
    // Copying happens once, even if the list was empty. A list passed to SetMaterials afterwards
    // is used as given.
    if (!hasCopies)
    {
        hasCopies = true;
        for (Material*& m : sharedMaterials)
            if (m)
            {
                // ownCopies owns the clone and the list only points to it. Null entries stay null,
                // so the material slots keep their positions.
                ownCopies.push_back(m->Clone());
                m = ownCopies.back().get();
            }
    }
    return sharedMaterials;
}

void MeshRenderer::SetMaterials(const std::vector<Material*>& _materials)
{
    sharedMaterials = _materials;
    // Copies no longer in the list are kept: the game may still hold them and hand them back.
}

Material* MeshRenderer::material()
{
    // Even a plain read through here makes the copies; sharedMaterial() does not.
    return materials().empty() ? nullptr : materials().front();
}

MeshRenderer::Surface MeshRenderer::surface() const
{
    Surface look;
    const Material* m = sharedMaterial();
    if (!m)
        return look;
    look.color = m->color;
    // The keyword without a colour property glows white.
    if (m->IsKeywordEnabled("_EMISSION"))
        look.emission = m->HasProperty("_EmissionColor") ? m->GetColor("_EmissionColor") : Color::white();
    look.texture = m->texture;
    return look;
}

Bounds MeshRenderer::bounds() const
{
    Transform* t = transform();
    // Starts inside out, so the first corner replaces both limits.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i pick the sides: 5 is binary 101, giving x +0.5, y -0.5, z +0.5. A quad has
        // no depth, so its four corners are each visited twice.
        Vector3 p = t->TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                       shape == MeshShape::Quad ? 0.0f : (i & 4 ? 0.5f : -0.5f)});
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

} // namespace engine
