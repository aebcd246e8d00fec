#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine
{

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

    void Reflect(Fields& _fields) override;

protected:
    Graphic() = default;
};

} // namespace engine
