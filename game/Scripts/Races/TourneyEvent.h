#pragma once
#include <memory>

#include "game/Scripts/Races/SeriesRaceEntry.h"

class TourneyRaceEvent;

// One race of a tournament's fixed sequence.
class TourneyEvent : public SeriesRaceEntry
{
public:
    // Null (logged) when the entry has no opponent car.
    std::unique_ptr<Race> SetUpRace(TourneyRaceEvent* _event, int _eventIndex) const;
};
