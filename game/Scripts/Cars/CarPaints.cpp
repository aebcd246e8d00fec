/*
 * Registers the paint catalogue and keeps each paint's unlocked flag in the save store rather than
 * in the asset.
 */
#include "game/Scripts/Cars/CarPaints.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"

namespace
{
engine::DataAssetRegistration<CarPaints> registration("CarPaints");
}

bool CarPaints::PaintData::IsUnlocked() const
{
    // The colour text is the whole identity of a paint: two entries with the same hexColour share
    // one flag, and editing a colour makes the paint look up a different key.
    return QMSaveBool::Get(hexColour + "PaintSave", false, true).Value();
}

void CarPaints::PaintData::SetIsUnlocked(bool _value)
{
    QMSaveBool::Get(hexColour + "PaintSave", false, true).SetValue(_value);
}

void CarPaints::PaintData::Reflect(engine::Fields& _fields)
{
    _fields.Field("baseCurrencyPrice", baseCurrencyPrice);
    _fields.Field("premiumCurrencyPrice", premiumCurrencyPrice);
    _fields.Field("hexColour", hexColour);
}

void CarPaints::Reflect(engine::Fields& _fields)
{
    _fields.Field("baseCarPaints", baseCarPaints);
}
