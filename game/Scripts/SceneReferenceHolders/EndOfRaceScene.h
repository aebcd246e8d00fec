/*
 * Declares a component, reached through a static pointer, whose one reflected field is the
 * transform for the car.
 */
#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class Transform;
}

// The end-of-race scene's car spawn point.
class EndOfRaceScene : public engine::Behaviour
{
public:
    static EndOfRaceScene* Instance;
    ~EndOfRaceScene() override;

    void Reflect(engine::Fields& _fields) override;

    engine::Transform* carSpawnPoint = nullptr;

protected:
    void Awake() override;
};
