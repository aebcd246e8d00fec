#pragma once
#include <string>
#include <vector>

#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarType.h"

// Each car's own (stock) wheel, which other cars may wear once the player owns that car.
class StockWheelsData : public engine::DataAsset
{
public:
    struct StockRimData
    {
        CarType type = CarType::Apex500;
        engine::AssetReference wheelPrefab;
        std::string uiSprite;

        // Whether the player owns the Amateur car of this type (tiers searched in order).
        bool IsUnlocked() const;

        void Reflect(engine::Fields& _fields);
    };

    void Reflect(engine::Fields& _fields) override;

    std::vector<StockRimData> globalStockWheelsList;
};
