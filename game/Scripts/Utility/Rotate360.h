#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine
{
class Transform;
}

// A slow constant spin for a scene object (a turntable), on the game's frame time so it stops with it.
class Rotate360 : public engine::Behaviour
{
public:
    static constexpr engine::Vector3 rotation{0.0f, 25.0f, 0.0f};

    void Reflect(engine::Fields& _fields) override;

    engine::Transform* thisTransform = nullptr;

protected:
    void Start() override;
    void Update() override;
};
