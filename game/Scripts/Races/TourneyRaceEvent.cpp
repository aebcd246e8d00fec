/*
 * Registers the tournament as a data asset, reflects its fields and, after a read, rebuilds the
 * entries' titles and won marks from saved progress.
 */
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include <string>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
engine::DataAssetRegistration<TourneyRaceEvent> registration("TourneyRaceEvent");
}

void TourneyRaceEvent::Reflect(engine::Fields& _fields)
{
    RaceEvent::Reflect(_fields);
    _fields.Field("title", title);
    _fields.Field("upgradeType", upgradeType);
    _fields.Field("upgradeTierRequirement", upgradeTierRequirement);
    _fields.Field("races", races);
    // Must follow the fields: the progress key is built from the title, and the marks need the
    // loaded races.
    if (_fields.IsReading())
        ApplyProgress();
}

void TourneyRaceEvent::ApplyProgress()
{
    const int completed = RacesCompleted();
    for (std::size_t i = 0; i < races.size(); ++i)
    {
        races[i].title = "Race " + std::to_string(i + 1);
        // With 2 completed, indices 0 and 1 are won and 2 is not.
        races[i].hasWon = static_cast<int>(i) < completed;
    }
}
