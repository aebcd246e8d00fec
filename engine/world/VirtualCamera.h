#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine
{

class Transform;

// A camera placement the camera brain can follow: where to stand (its own transform, or the follow
// target plus an offset), where to look (its own rotation, or at the look-at target) and the lens.
// Among live virtual cameras the brain follows the highest priority; of equal ones, the most recently
// made live (or moved to the top of its priority).
class VirtualCamera : public Behaviour
{
public:
    int priority = 10;
    Transform* follow = nullptr;
    Transform* lookAt = nullptr;
    // From the follow target, in world axes.
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    float fieldOfView = 60.0f;
    // Camera shake; zero gains keep the camera still.
    float noiseAmplitudeGain = 0.0f;
    float noiseFrequencyGain = 0.0f;

    struct Pose
    {
        Vector3 position;
        Quaternion rotation;
        float fieldOfView;
    };
    // Where this camera would put the real one now (without noise).
    Pose CurrentPose() const;

    void MoveToTopOfPrioritySubqueue();
    // Rises each time the camera becomes live or is moved to the top; ties go to the higher.
    std::uint64_t activationSequence() const { return activation; }

    // Live virtual cameras, in the order they became live.
    static const std::vector<VirtualCamera*>& Live();
    // The one the brain follows: highest priority, then most recent activation; null when none is live.
    static VirtualCamera* Best();

    void Reflect(Fields& _fields) override;
    ~VirtualCamera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t activation = 0;
};

} // namespace engine
