#include "game/Scripts/Races/RaceEvent.h"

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
    return RacesCompletedValue().Value();
}

void RaceEvent::WriteRacesCompleted(int _value)
{
    RacesCompletedValue().SetValue(_value);
}
