#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

// Recomputes the environment lighting two frames after every change of the active scene, because the
// game swaps additive environment scenes and each brings its own lighting.
class LightingRestorer : public engine::Behaviour
{
public:
    // Made on first use, on a persistent object.
    static LightingRestorer* Instance();
    // Starts listening for active-scene changes; the start-up scene calls it once.
    static void ListenForSceneChanges();

    void UpdateLighting();

private:
    engine::Coroutine RefreshLighting();
};
