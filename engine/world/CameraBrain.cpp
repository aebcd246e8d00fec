/*
 * Places the camera object each frame from the best virtual camera's pose. The pose is chosen,
 * blended with the placement held at the last switch, then shaken by noise and impulses before it
 * is written to the transform and the Camera.
 */
#include "engine/world/CameraBrain.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraImpulseSource.h"

namespace engine
{
namespace
{
ComponentRegistration<CameraBrain> registration("CameraBrain");

// After every game LateUpdate, so follow targets have moved for the frame.
constexpr int BrainOrder = 1000000;

Vector3 Noise(const VirtualCamera& _cam, float _t)
{
    if (_cam.noiseAmplitudeGain == 0.0f)
        return {};
    // The floor of 0.1 keeps the noise moving when the gain is zero or negative.
    float f = 2.0f * Mathf::PI * std::max(0.1f, _cam.noiseFrequencyGain);
    float a = 0.02f * _cam.noiseAmplitudeGain;
    // Different rates and a phase offset keep x and y from swinging together along one line.
    return {a * std::sin(f * 1.3f * _t), a * std::sin(f * 1.7f * _t + 1.0f), 0.0f};
}
} // namespace

CameraBrain::CameraBrain() : Behaviour(BrainOrder) {}

void CameraBrain::Reflect(Fields& _fields)
{
    _fields.Field("defaultBlend", defaultBlend);
}

void CameraBrain::LateUpdate()
{
    ManualUpdate();
}

void CameraBrain::ManualUpdate()
{
    Transform* self = transform();
    Camera* camera = GetComponent<Camera>();
    VirtualCamera* best = VirtualCamera::Best();
    VirtualCamera* previous = active.Get();
    if (best != previous)
    {
        active = best;
        if (previous && best && defaultBlend > 0.0f)
        {
            // Starts from the present placement, not the previous virtual camera's pose, so a
            // switch in mid-blend does not jump back.
            from = {self->position(), self->rotation(), camera ? camera->fieldOfView : 60.0f};
            blendTotal = blendLeft = defaultBlend;
        }
        else
            blendLeft = 0.0f;
        // Listeners run before the camera is moved, but activeVirtualCamera() already returns the
        // new one.
        if (best)
            cameraActivated.Invoke(best, previous);
    }
    if (!best)
        return;

    VirtualCamera::Pose pose = best->CurrentPose();
    if (blendLeft > 0.0f)
    {
        blendLeft = std::max(0.0f, blendLeft - Time::deltaTime());
        // With 0.5 of 2 seconds left, progress is 0.75 and the eased t about 0.84.
        float t = Mathf::SmoothStep(0.0f, 1.0f, 1.0f - blendLeft / blendTotal);
        pose.position = Vector3::Lerp(from.position, pose.position, t);
        pose.rotation = Quaternion::Slerp(from.rotation, pose.rotation, t);
        pose.fieldOfView = Mathf::Lerp(from.fieldOfView, pose.fieldOfView, t);
    }
    // Added after the blend so that it keeps its full strength, and rotated by the pose because it
    // is in camera axes.
    Vector3 shake = Noise(*best, Time::time()) + CameraImpulseSource::CurrentDisplacement();
    self->SetPosition(pose.position + pose.rotation * shake);
    self->SetRotation(pose.rotation);
    if (camera)
        camera->fieldOfView = pose.fieldOfView;
}

} // namespace engine
