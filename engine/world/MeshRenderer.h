#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"

namespace engine
{

class Material;

enum class MeshShape
{
    Box,      // a unit cube centred on the object
    Cylinder, // unit diameter and height, its axis along local y
    Quad      // a unit square in the local x-y plane, seen from both sides
};

// Draws a simple shape, sized by its object's scale, with its materials' colours and texture. The
// material list is shared with the assets until materials() is first read: from then on the renderer
// has its own copies, so painting one car does not paint every car made from the same asset.
class MeshRenderer : public Behaviour
{
public:
    MeshShape shape = MeshShape::Box;
    // The desktop renderer draws the first material on the whole shape.
    std::vector<Material*> sharedMaterials;

    // This renderer's own copies of its materials (made on first use).
    const std::vector<Material*>& materials();
    // Takes the list as it is: copies handed back from materials() or shared assets.
    void SetMaterials(const std::vector<Material*>& _materials);
    Material* material();
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }

    // The shape's box in world space.
    Bounds bounds() const;

    // What a drawing backend paints: the first material's colour, its emission when the "_EMISSION"
    // keyword is on (black otherwise) and its texture name.
    struct Surface
    {
        Color color = Color::white();
        Color emission = Color::black();
        std::string texture;
    };
    Surface surface() const;

    void Reflect(Fields& _fields) override;

    MeshRenderer();
    ~MeshRenderer() override;

    // Every renderer that exists, active or not, in no set order: what a drawing backend walks each
    // frame without searching the whole scene.
    static const std::vector<MeshRenderer*>& All();

private:
    std::vector<std::unique_ptr<Material>> ownCopies;
    bool hasCopies = false;
};

} // namespace engine
