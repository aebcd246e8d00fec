/*
 * Keeps one car's ownership, upgrades, paint, wheels and nitro charges in saved records looked up
 * by key, so getters read the store and setters write to it. Stages and nitro charges are held to
 * a range when read, while tyre, rim and rim material choices are stored as enum names and parsed
 * on each read. A getter can therefore also write: a value out of range or a name that does not
 * parse is replaced in the record and logged. Buying a car reaches beyond its own records, into
 * the paint catalogue shared through CarsManager.
 */
#include "game/Scripts/Cars/CarData.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "game/PluginInterface/Saving/QMSaveBool.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveString.h"
#include "game/Scripts/Cars/CarAlloyMaterial.h"
#include "game/Scripts/Cars/CarPaints.h"
#include "game/Scripts/Cars/CarRimType.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/CarTyreType.h"
#include "game/Scripts/Cars/CarsManager.h"

namespace
{
// The four-iterator form of std::equal returns false for strings of different length instead of
// reading past the shorter one. "#FFaa00" and "#ffAA00" match.
bool SameIgnoringCase(const std::string& _a, const std::string& _b)
{
    // The casts matter because std::tolower is undefined for a negative char value other than EOF.
    return std::equal(_a.begin(), _a.end(), _b.begin(), _b.end(),
                      [](char _x, char _y) {
                          return std::tolower(static_cast<unsigned char>(_x)) ==
                                 std::tolower(static_cast<unsigned char>(_y));
                      });
}

// Reads a member name; a name that no longer parses is rewritten with the fallback's name.
template <class E> E ReadRepaired(QMSaveString& _value, E _fallback)
{
    // Takes the record by non-const reference because a failed parse writes to it.
    E parsed{};
    if (engine::TryParseEnum(_value.Value(), parsed))
        return parsed;
    // The warning is built before SetValue, so it still shows the rejected text.
    engine::Debug::LogWarning("CarData:: " + _value.Key() + " holds \"" + _value.Value() + "\"; reset to " +
                              std::string(engine::EnumToString(_fallback)));
    _value.SetValue(std::string(engine::EnumToString(_fallback)));
    return _fallback;
}
} // namespace

// The initialisers run before the body, so saveString and carType are ready when the reads below
// build keys and the stock rim default.
CarData::CarData(const std::string& _carName, const std::string& _defaultColour, CarType _carType)
    : saveString(_carName + "SaveData"), defaultColour(_defaultColour), carType(_carType)
{
    // Bound in the record's order, so every key of the car exists from start-up.
    IsBought();
    EngineUpgradeTier();
    TurboUpgradeTier();
    IntakeUpgradeTier();
    NitroUpgradeTier();
    BodyUpgradeTier();
    TransmissionUpgradeTier();
    CurrentEquippedRimSize();
    CurrentNitroAmount();
    // The colour falls back to the car's own default here, since its getter has no other fallback.
    if (CurrentEquippedColour().empty())
        SetCurrentEquippedColour(defaultColour);
    // These four are read as plain text, so a name that does not parse is repaired only when its
    // typed getter is first called. The default texts match those used by the typed getters.
    GetString(CurrentTyreKey, "Base");
    GetString(CurrentRimKey, "Stock");
    GetString(CurrentStockRimKey, OwnTypeName());
    GetString(CurrentRimMaterialKey, "Matte");
}

bool CarData::IsBought() const
{
    return QMSaveBool::Get(Key(IsBoughtKey), false, true).Value();
}

// Clearing the flag leaves paint and colour alone. Setting it also equips a colour, so a repeated
// call with true replaces whatever colour the player has chosen since.
void CarData::SetIsBought(bool _value)
{
    QMSaveBool::Get(Key(IsBoughtKey), false, true).SetValue(_value);
    if (!_value)
        return;
    // The flag is already stored at this point, so the car counts as bought even when no catalogue
    // is available. The empty check also protects the front() call at the end.
    CarPaints* paints = CarsManager::Instance ? CarsManager::Instance->globalCarPaints : nullptr;
    if (!paints || paints->baseCarPaints.empty())
    {
        engine::Debug::LogWarning("CarData:: no paint catalogue; " + saveString + " keeps its colour");
        return;
    }
    // Iterates by reference so that the unlock applies to the catalogue's own entry, not to a
    // copy.
    for (CarPaints::PaintData& paint : paints->baseCarPaints)
        if (SameIgnoringCase(paint.hexColour, defaultColour))
        {
            paint.SetIsUnlocked(true);
            SetCurrentEquippedColour(defaultColour);
            return;
        }
    // Reached only when no catalogue entry matches the default colour; the first entry is equipped
    // instead.
    SetCurrentEquippedColour(paints->baseCarPaints.front().hexColour);
}

// Both bounds are inclusive. With a range of -1 to _max, a stored -5 becomes -1 and a stored _max
// + 3 becomes _max.
int CarData::GetClamped(const char* _suffix, int _default, int _min, int _max) const
{
    const int stored = GetInt(_suffix, _default);
    if (stored >= _min && stored <= _max)
        return stored;
    // A damaged record must not overflow where one is added to it; the repair is kept, so it is
    // reported once.
    const int repaired = stored < _min ? _min : _max;
    engine::Debug::LogWarning("CarData:: " + Key(_suffix) + " " + std::to_string(stored) +
                              " is out of range, repaired to " + std::to_string(repaired));
    // The cast lets a const getter save the repair; SetInt writes to the saved record and changes
    // no member of this object.
    const_cast<CarData*>(this)->SetInt(_suffix, _default, repaired);
    return repaired;
}

// -1 is both the default and the lowest accepted stage, so a new car reads -1 without triggering a
// repair.
int CarData::GetStage(const char* _suffix, int _max) const
{
    return GetClamped(_suffix, -1, -1, _max);
}

int CarData::EngineUpgradeTier() const
{
    return GetStage(EngineUpgradeKey, MaxStage);
}
// Stores the value as given, as the other stage setters do; the range is applied by the next read.
void CarData::SetEngineUpgradeTier(int _value)
{
    SetInt(EngineUpgradeKey, -1, _value);
}
int CarData::TurboUpgradeTier() const
{
    return GetStage(TurboUpgradeKey, MaxStage);
}
void CarData::SetTurboUpgradeTier(int _value)
{
    SetInt(TurboUpgradeKey, -1, _value);
}
int CarData::IntakeUpgradeTier() const
{
    return GetStage(IntakeUpgradeKey, MaxStage);
}
void CarData::SetIntakeUpgradeTier(int _value)
{
    SetInt(IntakeUpgradeKey, -1, _value);
}
// Nitro has its own upper bound, separate from the MaxStage shared by the other upgrades.
int CarData::NitroUpgradeTier() const
{
    return GetStage(NitroUpgradeKey, MaxNitroStage);
}
void CarData::SetNitroUpgradeTier(int _value)
{
    SetInt(NitroUpgradeKey, -1, _value);
}
int CarData::BodyUpgradeTier() const
{
    return GetStage(BodyUpgradeKey, MaxStage);
}
void CarData::SetBodyUpgradeTier(int _value)
{
    SetInt(BodyUpgradeKey, -1, _value);
}
int CarData::TransmissionUpgradeTier() const
{
    return GetStage(TransmissionUpgradeKey, MaxStage);
}
void CarData::SetTransmissionUpgradeTier(int _value)
{
    SetInt(TransmissionUpgradeKey, -1, _value);
}

// Read without a range check, unlike the stages and the nitro charges.
int CarData::CurrentEquippedRimSize() const
{
    return GetInt(CurrentRimSizeKey, 0);
}
void CarData::SetCurrentEquippedRimSize(int _value)
{
    SetInt(CurrentRimSizeKey, 0, _value);
}
// Charges start at 0 rather than -1, and a negative stored count is repaired to 0.
int CarData::CurrentNitroAmount() const
{
    return GetClamped(CurrentNitroAmountKey, 0, 0, MaxNitroCharges);
}
void CarData::SetCurrentNitroAmount(int _value)
{
    SetInt(CurrentNitroAmountKey, 0, _value);
}

std::string CarData::CurrentEquippedColour() const
{
    return GetString(CurrentColourKey, "");
}
void CarData::SetCurrentEquippedColour(const std::string& _value)
{
    SetString(CurrentColourKey, "", _value);
}

CarTyreType CarData::CurrentEquippedTyre() const
{
    return ReadRepaired(QMSaveString::Get(Key(CurrentTyreKey), "Base", true), CarTyreType::Base);
}
void CarData::SetCurrentEquippedTyre(CarTyreType _value)
{
    SetString(CurrentTyreKey, "Base", std::string(engine::EnumToString(_value)));
}

CarRimType CarData::CurrentEquippedRim() const
{
    return ReadRepaired(QMSaveString::Get(Key(CurrentRimKey), "Stock", true), CarRimType::Stock);
}
void CarData::SetCurrentEquippedRim(CarRimType _value)
{
    SetString(CurrentRimKey, "Stock", std::string(engine::EnumToString(_value)));
}

// Both the default and the repair value are the car's own type, so a damaged name puts the car
// back on its own stock rims.
CarType CarData::CurrentEquippedStockRim() const
{
    return ReadRepaired(QMSaveString::Get(Key(CurrentStockRimKey), OwnTypeName(), true), carType);
}
void CarData::SetCurrentEquippedStockRim(CarType _value)
{
    SetString(CurrentStockRimKey, OwnTypeName(), std::string(engine::EnumToString(_value)));
}

CarAlloyMaterial CarData::CurrentEquippedRimMaterial() const
{
    return ReadRepaired(QMSaveString::Get(Key(CurrentRimMaterialKey), "Matte", true),
                        CarAlloyMaterial::Matte);
}
void CarData::SetCurrentEquippedRimMaterial(CarAlloyMaterial _value)
{
    SetString(CurrentRimMaterialKey, "Matte", std::string(engine::EnumToString(_value)));
}

// The typed accessors pass the same default for a key when reading and writing, here and in the
// string pair below; keep the two sides equal when changing one.
int CarData::GetInt(const char* _suffix, int _default) const
{
    return QMSaveInt::Get(Key(_suffix), _default, true).Value();
}

void CarData::SetInt(const char* _suffix, int _default, int _value)
{
    QMSaveInt::Get(Key(_suffix), _default, true).SetValue(_value);
}

std::string CarData::GetString(const char* _suffix, const std::string& _default) const
{
    return QMSaveString::Get(Key(_suffix), _default, true).Value();
}

void CarData::SetString(const char* _suffix, const std::string& _default, const std::string& _value)
{
    QMSaveString::Get(Key(_suffix), _default, true).SetValue(_value);
}

// Gives the text form of carType, which ReadRepaired must be able to parse back.
std::string CarData::OwnTypeName() const
{
    return std::string(engine::EnumToString(carType));
}
