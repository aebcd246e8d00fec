#pragma once

#include "engine/core/Behaviour.h"

// Marks a car spawn point in a scene by its transform.
class CarSpawnLocation : public engine::Behaviour
{
public:
    static CarSpawnLocation* Instance;
    ~CarSpawnLocation() override;

protected:
    void Awake() override;
};
