#pragma once
#include <string>
#include <vector>

#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarType.h"

// The makers and models of the car types, with their pictures. Joined without a space, a maker and
// model give the type's member name ("Apex" + "500" = Apex500).
class GlobalCarData : public engine::DataAsset
{
public:
    struct Data
    {
        CarType type = CarType::Apex500;
        std::string carManufacturer;
        std::string carModel;
        std::string uiSprite;
        std::string companyLogo;

        void Reflect(engine::Fields& _fields);
    };

    // Null when the type has no entry.
    const Data* GetDataForId(CarType _carType) const;
    // Maker and model joined by one space; "Ghost Vapour" when the type has no entry.
    std::string GetCarFullName(CarType _carType) const;
    // The same for the player's saved current car type.
    std::string GetCurrentCarFullName() const;
    // Data upkeep: sets each entry's type from its joined maker and model; type 0 with an error when none
    // matches.
    void TrySetEnums();

    void Reflect(engine::Fields& _fields) override;

    std::vector<Data> globalDataList;
};
