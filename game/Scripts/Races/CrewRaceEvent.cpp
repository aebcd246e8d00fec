/*
 * Registers the crew event as a data asset and passes its title and crew races through reflection
 * after the base event's fields.
 */
#include "game/Scripts/Races/CrewRaceEvent.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
engine::DataAssetRegistration<CrewRaceEvent> registration("CrewRaceEvent");
}

void CrewRaceEvent::Reflect(engine::Fields& _fields)
{
    RaceEvent::Reflect(_fields);
    _fields.Field("title", title);
    _fields.Field("crewRaces", crewRaces);
}
