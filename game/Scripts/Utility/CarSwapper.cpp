/*
 * Cycles through a list of car models, showing one at a time. Awake loads every model up front and
 * starts SwapCars, which replaces the current car, advances tracker and waits, without end.
 */
#include "game/Scripts/Utility/CarSwapper.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"

namespace
{
const engine::ComponentRegistration<CarSwapper> registration("CarSwapper");
}

// Defined here, where Prefab is a complete type, because the header only forward-declares it and
// unique_ptr needs the full type to delete it.
CarSwapper::CarSwapper() = default;
CarSwapper::~CarSwapper() = default;

void CarSwapper::Reflect(engine::Fields& _fields)
{
    _fields.Field("carPrefabs", carPrefabs);
    _fields.Field("swapTime", swapTime);
}

void CarSwapper::Awake()
{
    // Leaving here also protects SwapCars, which would otherwise index an empty list and take a
    // remainder by zero.
    if (carPrefabs.empty())
    {
        engine::Debug::LogWarning("CarSwapper on " + gameObject()->name + " has no car models to show");
        return;
    }
    loadedPrefabs.clear();
    for (const engine::AssetReference& reference : carPrefabs)
    {
        loadedPrefabs.push_back(engine::Prefab::Load(reference.runtimeKey));
        if (!loadedPrefabs.back())
            engine::Debug::LogError("CarSwapper: cannot load car model " + reference.runtimeKey);
    }
    StartCoroutine(SwapCars());
}

engine::Coroutine CarSwapper::SwapCars()
{
    // Built once, so changing swapTime later does not affect a running loop.
    const engine::WaitForSeconds wait(swapTime);
    while (true)
    {
        if (currentCar)
            engine::Destroy(currentCar);
        // A model that failed to load creates no car, so the old pointer must not remain.
        currentCar = nullptr;
        if (tracker < 0 || tracker >= static_cast<int>(loadedPrefabs.size()))
            tracker = 0;
        if (const engine::Prefab* prefab = loadedPrefabs[tracker].get())
            currentCar = prefab->Instantiate(transform());
        // With three models the order is 0, 1, 2, 0; a failed one leaves its turn empty.
        tracker = (tracker + 1) % static_cast<int>(loadedPrefabs.size());
        co_await wait;
    }
}
