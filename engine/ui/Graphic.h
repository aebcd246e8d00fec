#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine
{

class Material;
class RectTransform;

// Something drawn on a canvas (an image or a text). A raycast target takes pointers inside its
// rectangle, whatever its colour or alpha, and keeps them from what lies under it.
class Graphic : public Behaviour
{
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    void SetAlpha(float _alpha) { color.a = _alpha; }

    // The material the canvas draws this graphic with. A graphic kind may hand back its own (an image
    // drawn only outside a mask swaps the stencil test); the pointer stays valid while the graphic lives.
    virtual const Material* materialForRendering() const;
    // Shared by every graphic: "_StencilComp" 8 (always) draws whatever masks lie around it.
    static const Material& defaultMaterial();

    void Reflect(Fields& _fields) override;

protected:
    Graphic() = default;
};

} // namespace engine
