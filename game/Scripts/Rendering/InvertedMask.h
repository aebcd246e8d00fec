#pragma once
#include <memory>

#include "engine/ui/Image.h"

namespace engine
{
class Material;
}

// An interface image drawn only where the mask around it does not draw.
class InvertedMask : public engine::Image
{
public:
    InvertedMask();
    ~InvertedMask() override;

    // A copy of the normal material with the stencil test turned to "not equal". One copy per image,
    // made again only when the normal material changes, so drawing every frame piles nothing up.
    const engine::Material* materialForRendering() const override;

private:
    mutable std::unique_ptr<engine::Material> invertedMaterial;
    mutable const engine::Material* copiedFrom = nullptr;
};
