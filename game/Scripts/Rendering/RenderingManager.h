#pragma once

#include "engine/core/Behaviour.h"

// The frame-rate controller of the menu scene. The scene root calls OnAwake at start-up, OnStart before
// the first frame and OnUpdate every frame; the pacing itself is not built yet.
class RenderingManager : public engine::Behaviour
{
public:
    static RenderingManager* Instance;

    void OnAwake();
    void OnStart();
    void OnUpdate();

protected:
    void OnDestroy() override;
};
