/*
 * Registers the regulation event as a data asset, reflects its fields after the base ones, and
 * draws a random track scene for its races.
 */
#include "game/Scripts/Races/RegulationRaceEvent.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"

namespace
{
engine::DataAssetRegistration<RegulationRaceEvent> registration("RegulationRaceEvent");
}

SceneReference RegulationRaceEvent::GetRandomSceneFromPossibleTracks()
{
    // The result is an empty reference when no track loader is alive or its table is empty.
    return TrackLoader::GetTrackScene(TrackLoader::GetRandomTrackType());
}

void RegulationRaceEvent::Reflect(engine::Fields& _fields)
{
    RaceEvent::Reflect(_fields);
    _fields.Field("title", title);
    _fields.Field("crewRaceDependency", crewRaceDependency);
    _fields.Field("difficulties", difficulties);
}
