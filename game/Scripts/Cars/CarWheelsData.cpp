/*
 * Stores which rims the player has unlocked and describes the rim catalogue to the reflection
 * system. The unlock accessors all go through Flag, which builds a save key from the rim type and
 * the size and returns the saved bool. The finish is not part of the key, so entries of one type
 * in different finishes share their unlock state.
 */
#include "game/Scripts/Cars/CarWheelsData.h"

#include <array>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"

namespace
{
engine::DataAssetRegistration<CarWheelsData> registration("CarWheelsData");

// These values index the suffixes array in Flag, so both must keep the same order.
enum SizeFlag
{
    Small,
    Medium,
    Large,
    ExtraLarge
};

QMSaveBool& Flag(CarRimType _type, SizeFlag _size)
{
    static constexpr std::array<const char*, 4> suffixes{"SaveUnlockedSmall", "SaveUnlockedMedium",
                                                         "SaveUnlockedLarge", "SaveUnlockedExtraLarge"};
    // For CarRimType::Stock and Medium the key is "Stock" followed by "SaveUnlockedMedium".
    // Renaming a rim type's member or a suffix would therefore look up a different key and lose
    // sight of earlier unlocks.
    std::string name(engine::EnumToString(_type));
    // Binding all four at once keeps them together in the record, so a wipe of the bound keys takes all four.
    QMSaveBool* flags[4];
    for (int i = 0; i < 4; ++i)
        flags[i] = &QMSaveBool::Get(name + suffixes[i], false, true);
    return *flags[_size];
}
} // namespace

bool CarWheelsData::RimData::IsUnlockedSmall() const
{
    return Flag(type, Small).Value();
}
void CarWheelsData::RimData::SetIsUnlockedSmall(bool _value)
{
    Flag(type, Small).SetValue(_value);
}
bool CarWheelsData::RimData::IsUnlockedMedium() const
{
    return Flag(type, Medium).Value();
}
void CarWheelsData::RimData::SetIsUnlockedMedium(bool _value)
{
    Flag(type, Medium).SetValue(_value);
}
bool CarWheelsData::RimData::IsUnlockedLarge() const
{
    return Flag(type, Large).Value();
}
void CarWheelsData::RimData::SetIsUnlockedLarge(bool _value)
{
    Flag(type, Large).SetValue(_value);
}
bool CarWheelsData::RimData::IsUnlockedExtraLarge() const
{
    return Flag(type, ExtraLarge).Value();
}
void CarWheelsData::RimData::SetIsUnlockedExtraLarge(bool _value)
{
    Flag(type, ExtraLarge).SetValue(_value);
}

// The size is left unnamed because it has no effect on the result: unlocking goes through the
// Small flag alone.
void CarWheelsData::RimData::PurchaseSize(int)
{
    SetIsUnlockedSmall(true);
}

void CarWheelsData::RimData::Reflect(engine::Fields& _fields)
{
    _fields.Field("type", type);
    _fields.Field("material", material);
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
    _fields.Field("uiSprite", uiSprite);
}

void CarWheelsData::Reflect(engine::Fields& _fields)
{
    _fields.Field("globalWheelsList", globalWheelsList);
}
