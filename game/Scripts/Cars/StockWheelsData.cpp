/*
 * Describes the stock wheel list to the reflection system and decides whether a wheel is available
 * by asking CarsManager for the car it belongs to.
 */
#include "game/Scripts/Cars/StockWheelsData.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"

namespace
{
engine::DataAssetRegistration<StockWheelsData> registration("StockWheelsData");
}

bool StockWheelsData::StockRimData::IsUnlocked() const
{
    if (!CarsManager::Instance)
        return false;
    Car* car = CarsManager::Instance->FindCarFromType(type, CarCategory::Amateur);
    // A missing manager, car or record all count as locked. Owning only the Rookie or Pro version
    // does not unlock the wheel, since the Amateur car is the one looked up.
    return car && car->saveData && car->saveData->IsBought();
}

void StockWheelsData::StockRimData::Reflect(engine::Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("wheelPrefab", wheelPrefab);
    _fields.Field("uiSprite", uiSprite);
}

void StockWheelsData::Reflect(engine::Fields& _fields)
{
    _fields.Field("globalStockWheelsList", globalStockWheelsList);
}
