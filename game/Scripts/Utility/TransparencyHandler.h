#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine
{
class Image;
class Text;
} // namespace engine

// Fades a whole interface group to one transparency and back to opaque.
class TransparencyHandler : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;

    // On: every listed image and text takes the alpha _transparency, unless the group is already
    // transparent. Off: every alpha back to 1, unless the group is already opaque.
    void ToggleTransparency(bool _transparent, float _transparency);

    std::vector<engine::Image*> childImages;
    std::vector<engine::Text*> childText;
    bool isTransparent = false;

protected:
    void Awake() override;

private:
    // Every image and text of the object and its children, inactive ones included, in hierarchy order.
    void CollectWhenEmpty();
};
