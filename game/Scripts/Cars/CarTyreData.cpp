/*
 * Registers the tyre catalogue, finds an entry by tyre type and keeps its bought flag in the save
 * store, outside the asset.
 */
#include "game/Scripts/Cars/CarTyreData.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"

namespace
{
engine::DataAssetRegistration<CarTyreData> registration("CarTyreData");

// WhiteText gives "WhiteTextIsBought". The key holds no car name, so a tyre bought once counts as
// bought for every car.
std::string BoughtKey(CarTyreType _type)
{
    return std::string(engine::EnumToString(_type)) + "IsBought";
}
} // namespace

bool CarTyreData::TyreData::IsBought() const
{
    return QMSaveBool::Get(BoughtKey(tyreType), false, true).Value();
}

void CarTyreData::TyreData::SetIsBought(bool _value)
{
    QMSaveBool::Get(BoughtKey(tyreType), false, true).SetValue(_value);
}

void CarTyreData::TyreData::Reflect(engine::Fields& _fields)
{
    _fields.Field("tyreType", tyreType);
    _fields.Field("tyreMenuSprite", tyreMenuSprite);
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
}

CarTyreData::TyreData* CarTyreData::GetDataForId(CarTyreType _tyreType)
{
    // The first match wins if a type is listed twice. The pointer refers to an element of
    // tyreDatas, so it must not be kept across a change to that list's size.
    for (TyreData& data : tyreDatas)
        if (data.tyreType == _tyreType)
            return &data;
    return nullptr;
}

void CarTyreData::Reflect(engine::Fields& _fields)
{
    _fields.Field("tyreDatas", tyreDatas);
}
