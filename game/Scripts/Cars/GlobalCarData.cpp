/*
 * Looks up a car type's maker, model and pictures, and builds display names from them. The name
 * methods all rest on GetDataForId, which walks the list in order. TrySetEnums works the other way
 * round and derives each entry's type from its texts.
 */
#include "game/Scripts/Cars/GlobalCarData.h"

#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Data/SaveData.h"

namespace
{
engine::DataAssetRegistration<GlobalCarData> registration("GlobalCarData");
}

void GlobalCarData::Data::Reflect(engine::Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("carManufacturer", carManufacturer);
    _fields.Field("carModel", carModel);
    _fields.Field("uiSprite", uiSprite);
    _fields.Field("companyLogo", companyLogo);
}

// The first entry of a type wins. The pointer leads into globalDataList, so it lasts only until
// that list changes.
const GlobalCarData::Data* GlobalCarData::GetDataForId(CarType _carType) const
{
    for (const Data& data : globalDataList)
        if (data.type == _carType)
            return &data;
    return nullptr;
}

std::string GlobalCarData::GetCarFullName(CarType _carType) const
{
    const Data* data = GetDataForId(_carType);
    if (!data)
        return "Ghost Vapour";
    return data->carManufacturer + " " + data->carModel;
}

std::string GlobalCarData::GetCurrentCarFullName() const
{
    return GetCarFullName(static_cast<CarType>(SaveData::CurrentCarType()));
}

// An entry of "Apex" and "500" is compared as "Apex500", exactly and with case. The display name
// has a space between the two, so it cannot be used for this match.
void GlobalCarData::TrySetEnums()
{
    for (Data& data : globalDataList)
    {
        std::string joined = data.carManufacturer + data.carModel;
        bool found = false;
        for (const auto& [value, name] : engine::EnumNames<CarType>::entries)
            if (name == joined)
            {
                data.type = value;
                found = true;
                break;
            }
        if (!found)
        {
            engine::Debug::LogError("Could not find enum for car! " + joined);
            data.type = static_cast<CarType>(0);
        }
    }
}

void GlobalCarData::Reflect(engine::Fields& _fields)
{
    _fields.Field("globalDataList", globalDataList);
}
