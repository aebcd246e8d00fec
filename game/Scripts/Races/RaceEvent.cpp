#include "game/Scripts/Races/RaceEvent.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

void RaceEvent::Reflect(engine::Fields& _fields)
{
    _fields.Field("raceTier", raceTier);
    _fields.Field("energyCostPerRace", energyCostPerRace);
}

QMSaveInt& RaceEvent::RacesCompletedValue()
{
    const std::string key = Title() + "RacesCompleted";
    // The cached binding goes stale when the record is reset or the title changes.
    if (!racesCompletedValue || QMSaveRegistry::Find(key) != racesCompletedValue)
        racesCompletedValue = &QMSaveInt::Get(key, 0, true);
    return *racesCompletedValue;
}

int RaceEvent::ReadRacesCompleted()
{
    QMSaveInt& value = RacesCompletedValue();
    const int stored = value.Value();
    if (stored >= 0 && stored <= MaxRacesCompleted)
        return stored;
    // A damaged counter must neither index before the first race nor overflow at the next win.
    const int repaired = stored < 0 ? 0 : MaxRacesCompleted;
    engine::Debug::LogWarning("RaceEvent:: " + Title() + " races completed " + std::to_string(stored) +
                              " is out of range, repaired to " + std::to_string(repaired));
    value.SetValue(repaired);
    return repaired;
}

void RaceEvent::WriteRacesCompleted(int _value)
{
    RacesCompletedValue().SetValue(_value);
}
