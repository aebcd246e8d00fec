#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"

// The paint catalogue. The first paint is the base paint every player owns.
class CarPaints : public engine::DataAsset
{
public:
    struct PaintData
    {
        int baseCurrencyPrice = 0;
        int premiumCurrencyPrice = 0;
        std::string hexColour;

        // Persisted under the colour followed by "PaintSave".
        bool IsUnlocked() const;
        void SetIsUnlocked(bool _value);

        void Reflect(engine::Fields& _fields);
    };

    void Reflect(engine::Fields& _fields) override;

    std::vector<PaintData> baseCarPaints;
};
