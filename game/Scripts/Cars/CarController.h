#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine
{
class GameObject;
class Transform;
} // namespace engine
class Car;
class CarWheel;

// The component on the root of every car body: the race car, the opponent and the garage display car.
// Here: the body's parts that the roster and the wheel fitting use.
class CarController : public engine::Behaviour
{
public:
    // The car definition this body drives; set by whoever spawns the car.
    Car* carData = nullptr;
    // The body part that pitches.
    engine::Transform* rotationPart = nullptr;
    // Wheel mounts of each side; each mount's first child is the body's own wheel.
    std::vector<engine::Transform*> rightSideWheels;
    std::vector<engine::Transform*> leftSideWheels;
    // Wheels spawned for this car through the asset loader.
    std::vector<CarWheel*> currentSpawnedWheels;
    std::vector<engine::GameObject*> currentSpawnedStockWheels;
    // Yaw offset in degrees applied when the race places the car.
    float rotationOffset = 0.0f;
    // Placement of spawned wheels under their mounts.
    engine::Vector3 customWheelsOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 customWheelsScale{1.0f, 1.0f, 1.0f};
    // The body's built-in wheels.
    engine::GameObject* stockFL = nullptr;
    engine::GameObject* stockFR = nullptr;
    engine::GameObject* stockRL = nullptr;
    engine::GameObject* stockRR = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
