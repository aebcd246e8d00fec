/*
 * Turns one regulation difficulty into a race: a random opponent from its list, a random finish
 * time from its range, and the caller's track. Length, coins and experience are copied from the
 * difficulty's own fields.
 */
#include "game/Scripts/Races/RegulationDifficulties.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflect/Fields.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"

std::unique_ptr<Race> RegulationDifficulties::SetUpRace(const SceneReference& _track,
                                                        RegulationRaceEvent* _event, int _eventIndex) const
{
    const float finishTime = engine::Random::Range(minFinishTime, maxFinishTime);
    // The count is cast to int to choose the integer Range, whose upper bound must be exclusive
    // for the index to fit: 3 opponents give 0, 1 or 2.
    const int count = static_cast<int>(possibleOpponents.size());
    Car* opponent =
        count > 0 ? possibleOpponents[static_cast<std::size_t>(engine::Random::Range(0, count))] : nullptr;
    // Catches both an empty list and a null entry drawn from a filled one.
    if (!opponent)
    {
        // The event may be null here; the message then shows an empty title.
        engine::Debug::LogError("Regulation difficulty \"" + title + "\" of \"" +
                                (_event ? _event->Title() : "") + "\" has no opponent to race");
        return nullptr;
    }
    return std::make_unique<Race>(_event, _eventIndex, _track, opponent, raceLength, coinRewardPerRace,
                                  expRewardPerRace, finishTime, RaceRewardType::None);
}

void RegulationDifficulties::Reflect(engine::Fields& _fields)
{
    _fields.Field("title", title);
    _fields.Field("crewWinsNeededToUnlock", crewWinsNeededToUnlock);
    _fields.Field("coinRewardPerRace", coinRewardPerRace);
    _fields.Field("trophyRewardPerRace", trophyRewardPerRace);
    _fields.Field("expRewardPerRace", expRewardPerRace);
    _fields.Field("raceLength", raceLength);
    _fields.Field("possibleOpponents", possibleOpponents);
    _fields.Field("minFinishTime", minFinishTime);
    _fields.Field("maxFinishTime", maxFinishTime);
}
