#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarRimType.h"

// The aftermarket rim catalogue: one entry per rim type and finish on sale.
class CarWheelsData : public engine::DataAsset
{
public:
    struct RimData
    {
        CarRimType type = CarRimType::Stock;
        CarAlloyMaterial material = CarAlloyMaterial::Matte;
        int baseCurrencyPrice = 0;
        int premiumCurrencyPrice = 0;
        std::string uiSprite;

        // One flag per size, persisted under the rim type's member name followed by "SaveUnlocked" and the
        // size. The four are bound together on the first use of any of them. The screens read the Small
        // flag alone: a rim bought in any size is unlocked in every size.
        bool IsUnlockedSmall() const;
        void SetIsUnlockedSmall(bool _value);
        bool IsUnlockedMedium() const;
        void SetIsUnlockedMedium(bool _value);
        bool IsUnlockedLarge() const;
        void SetIsUnlockedLarge(bool _value);
        bool IsUnlockedExtraLarge() const;
        void SetIsUnlockedExtraLarge(bool _value);
        // Sets the Small flag, whatever the size bought.
        void PurchaseSize(int _size);

        void Reflect(engine::Fields& _fields);
    };

    void Reflect(engine::Fields& _fields) override;

    std::vector<RimData> globalWheelsList;
};
