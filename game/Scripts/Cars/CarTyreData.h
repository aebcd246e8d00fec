#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarTyreType.h"

// The tyre catalogue. Base is the tyre every player owns.
class CarTyreData : public engine::DataAsset
{
public:
    struct TyreData
    {
        CarTyreType tyreType = CarTyreType::Base;
        std::string tyreMenuSprite;
        int baseCurrencyPrice = 0;
        int premiumCurrencyPrice = 0;

        // Persisted under the tyre's member name followed by "IsBought".
        bool IsBought() const;
        void SetIsBought(bool _value);

        void Reflect(engine::Fields& _fields);
    };

    // Null when the type has no entry.
    TyreData* GetDataForId(CarTyreType _tyreType);

    void Reflect(engine::Fields& _fields) override;

    std::vector<TyreData> tyreDatas;
};
