/*
 * Sets up the race of a ladder or tournament entry and reflects the entry's fields. The finish
 * time is drawn from the entry's range, and the track is either the entry's own or a random one.
 * Both cases differ only in which Race constructor they reach.
 */
#include "game/Scripts/Races/SeriesRaceEntry.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflect/Fields.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"

std::unique_ptr<Race> SeriesRaceEntry::SetUpRaceFor(RaceEvent* _event, int _eventIndex) const
{
    const float finishTime = engine::Random::Range(minFinishTime, maxFinishTime);
    if (!opponentCar)
    {
        // Players count from one, so index 0 is reported as race 1, matching the "Race n" titles.
        // A null event gives an empty title.
        engine::Debug::LogError("Race " + std::to_string(_eventIndex + 1) + " of \"" +
                                (_event ? _event->Title() : "") + "\" has no opponent car");
        return nullptr;
    }
    // The track type goes to the constructor that looks up its scene; an override below already is
    // a scene and skips the track table.
    if (overrideTrackToRace.IsEmpty())
        return std::make_unique<Race>(_event, _eventIndex, TrackLoader::GetRandomTrackType(), opponentCar,
                                      length, coinReward, expReward, finishTime, RaceRewardType::None);
    return std::make_unique<Race>(_event, _eventIndex, overrideTrackToRace, opponentCar, length, coinReward,
                                  expReward, finishTime, RaceRewardType::None);
}

void SeriesRaceEntry::Reflect(engine::Fields& _fields)
{
    _fields.Field("title", title);
    _fields.Field("coinReward", coinReward);
    _fields.Field("trophyReward", trophyReward);
    _fields.Field("expReward", expReward);
    _fields.Field("energyCost", energyCost);
    _fields.Field("length", length);
    // A stored mark doesn't last where the owning event rebuilds it from its progress after
    // reading.
    _fields.Field("hasWon", hasWon);
    _fields.Field("opponentCar", opponentCar);
    _fields.Field("overrideTrackToRace", overrideTrackToRace);
    _fields.Field("minFinishTime", minFinishTime);
    _fields.Field("maxFinishTime", maxFinishTime);
}
