/*
 * Builds a Race from the settings held for one crew member, and reflects those settings so they
 * can be supplied as data. SetUpRace picks the finish time and the track, then passes them on with
 * the opponent car, length and rewards. trophyReward and energyCost are reflected but do not go
 * into the Race.
 */
#include "game/Scripts/Races/CrewEvent.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflect/Fields.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"

std::unique_ptr<Race> CrewEvent::SetUpRace(CrewRaceEvent* _event, int _eventIndex) const
{
    // Drawn anew on each call, so repeated set-ups of the same race can get different times within
    // the range.
    const float finishTime = engine::Random::Range(minFinishTime, maxFinishTime);
    // Without an opponent car the caller gets null and must check for it.
    if (!opponentCar)
    {
        // A null event is tolerated in this message, which then shows an empty title.
        engine::Debug::LogError("Crew race against \"" + crewMemberName + "\" of \"" +
                                (_event ? _event->Title() : "") + "\" has no opponent car");
        return nullptr;
    }
    // An empty override means a random track; otherwise the named track is used and the other
    // arguments stay the same.
    if (overrideTrackToRace.IsEmpty())
        return std::make_unique<Race>(_event, _eventIndex, TrackLoader::GetRandomTrackType(), opponentCar,
                                      raceLength, coinReward, expReward, finishTime, reward);
    return std::make_unique<Race>(_event, _eventIndex, overrideTrackToRace, opponentCar, raceLength,
                                  coinReward, expReward, finishTime, reward);
}

void CrewEvent::Reflect(engine::Fields& _fields)
{
    _fields.Field("crewMemberName", crewMemberName);
    _fields.Field("coinReward", coinReward);
    _fields.Field("trophyReward", trophyReward);
    _fields.Field("expReward", expReward);
    _fields.Field("energyCost", energyCost);
    _fields.Field("raceLength", raceLength);
    _fields.Field("opponentCar", opponentCar);
    _fields.Field("overrideTrackToRace", overrideTrackToRace);
    _fields.Field("reward", reward);
    _fields.Field("minFinishTime", minFinishTime);
    _fields.Field("maxFinishTime", maxFinishTime);
}
