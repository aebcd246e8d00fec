#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/reflect/AssetReference.h"

namespace engine
{
class GameObject;
class Prefab;
} // namespace engine

// A showcase turntable that shows each car model in turn for swapTime seconds of game time, forever.
class CarSwapper : public engine::Behaviour
{
public:
    CarSwapper();
    ~CarSwapper() override;

    void Reflect(engine::Fields& _fields) override;

    std::vector<engine::AssetReference> carPrefabs;
    float swapTime = 5.0f;
    engine::GameObject* currentCar = nullptr;
    int tracker = 0;

protected:
    void Awake() override;

private:
    engine::Coroutine SwapCars();

    // The models read once, in carPrefabs' order; a model that failed to load stays empty.
    std::vector<std::unique_ptr<engine::Prefab>> loadedPrefabs;
};
