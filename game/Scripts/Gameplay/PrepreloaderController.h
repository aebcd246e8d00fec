#pragma once

#include "engine/core/Behaviour.h"

// Scene 0: starts the analytics, crash-reporting and remote-configuration services and waits for them
// (10 s at most) before the preloader scene.
class PrepreloaderController : public engine::Behaviour
{
public:
    // Services that never report ready hold the scene this long at most.
    static constexpr float MaxWaitSeconds = 10.0f;

protected:
    void Start() override;

private:
    engine::Coroutine Run();
};
