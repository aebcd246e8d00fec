#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine
{

// Gives the camera a short knock (a gear change, a launch) that the camera brain adds to its placement
// and that dies away over `duration` seconds of game time.
class CameraImpulseSource : public Behaviour
{
public:
    float force = 1.0f;
    float duration = 0.4f;

    void GenerateImpulse() { GenerateImpulse(force); }
    void GenerateImpulse(float _force);
    int impulseCount() const { return count; }

    // Every live knock added up, in camera axes.
    static Vector3 CurrentDisplacement();
    static void Reset();

    void Reflect(Fields& _fields) override;

private:
    int count = 0;
};

} // namespace engine
