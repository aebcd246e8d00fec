/*
 * Labels the five tier slots on construction and reflects them with the event's single race entry.
 */
#include "game/Scripts/Races/TestDriveRaceEvent.h"
#include <string>

#include "engine/reflect/Fields.h"
#include "game/Scripts/Cars/Car.h"

TestDriveRaceEvent::TestDriveRaceEvent()
{
    // Relies on the tier enum running from zero without gaps: slot 0 gets the value 0, slot 4 the
    // value 4.
    for (std::size_t i = 0; i < opponentTierList.size(); ++i)
        opponentTierList[i].tier = static_cast<CarTiers>(i);
}

void TestDriveRaceEvent::TierData::Reflect(engine::Fields& _fields)
{
    _fields.Field("tier", tier);
    _fields.Field("length", length);
    _fields.Field("opponentData", opponentData);
}

void TestDriveRaceEvent::Reflect(engine::Fields& _fields)
{
    RaceEvent::Reflect(_fields);
    _fields.Field("eventDependency", eventDependency);
    // Field names count from one: slot 0 is "opponentTier1", slot 4 is "opponentTier5".
    for (std::size_t i = 0; i < opponentTierList.size(); ++i)
        _fields.Field("opponentTier" + std::to_string(i + 1), opponentTierList[i]);
}
