#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine
{
class ReflectionProbe;
}

// Renders the reflection probe beside it a few frames after it is enabled (once the scene around it
// has settled), and with loopUpdate again every framesBeforeUpdate + 1 frames.
class ReflectionProbeUpdater : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;

    int framesBeforeUpdate = 3;
    int prevRenderId = -1;
    bool loopUpdate = false;
    bool logWhenRenderOccurs = false;
    engine::ReflectionProbe* cachedProbe = nullptr;

protected:
    void OnEnable() override;

private:
    engine::Coroutine UpdateProbe();
};
