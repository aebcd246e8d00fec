#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine
{
class GameObject;
}

// An environment scene's props that a low-quality device goes without.
class EnvironmentManager : public engine::Behaviour
{
public:
    void Reflect(engine::Fields& _fields) override;

    // Deactivates every listed prop on an Unknown or Low device; richer devices keep them.
    void ToggleProps();

    std::vector<engine::GameObject*> propsToDisable;
};
