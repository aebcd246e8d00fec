#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class Image;
}

// The filler boxes around the safe area. Only the top box's colour is switched here; the offsets for
// cut-outs come with the safe-area handling.
class NotchManager : public engine::Behaviour
{
public:
    engine::Image* topBlackBoxImage = nullptr;

    // Opaque black when true, fully transparent black when false.
    void ToggleBoxColour(bool _black);

    void Reflect(engine::Fields& _fields) override;
};
