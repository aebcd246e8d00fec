#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine

// A box along the track that, the first time the player's car is inside it, switches on its listed
// scenery and switches off the rest of its list.
class CullingTrigger : public engine::Behaviour
{
public:
    // Moves the box to the trigger's world position.
    void ComputeWorldBounds();
    // Fires when not yet fired and the point is inside (faces included).
    void Test(engine::Vector3 _position);
    void Fire();

    void Reflect(engine::Fields& _fields) override;

    // Relative to the trigger's position; extents are half sizes.
    engine::Bounds triggerBounds{{0.0f, 0.0f, 0.0f}, {2.5f, 1.0f, 1.0f}};
    engine::Bounds worldPosBounds;
    std::vector<engine::GameObject*> toEnable;
    std::vector<engine::GameObject*> toDisable;
    engine::Transform* toCheck = nullptr;
    bool hasTriggered = false;
};
