#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{

// Post-processing for the scene: on while its object is active and the component enabled. The desktop
// renderer gives the picture a light vignette while a global volume is on.
class PostProcessVolume : public Behaviour
{
public:
    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;

    // The live volume with the highest priority, or null.
    static PostProcessVolume* Active();

    void Reflect(Fields& _fields) override;
};

} // namespace engine
