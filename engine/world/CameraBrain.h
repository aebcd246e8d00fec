#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/world/VirtualCamera.h"

namespace engine
{

class Camera;

// Sits on a camera's object and moves the camera to the virtual camera with the highest priority,
// after every other LateUpdate of the frame. A change of virtual camera blends over defaultBlend
// seconds of game time, or cuts when it is 0.
class CameraBrain : public Behaviour
{
public:
    CameraBrain();

    float defaultBlend = 2.0f;

    VirtualCamera* activeVirtualCamera() const { return active.Get(); }
    bool isBlending() const { return blendLeft > 0.0f; }
    // Raised when the brain switches: (new camera, previous camera or null).
    Event<VirtualCamera*, VirtualCamera*> cameraActivated;

    // Chooses and places the camera now; LateUpdate does this every frame.
    void ManualUpdate();

    void Reflect(Fields& _fields) override;

protected:
    void LateUpdate() override;

private:
    Handle<VirtualCamera> active;
    VirtualCamera::Pose from{};
    float blendLeft = 0.0f;
    float blendTotal = 0.0f;
};

} // namespace engine
