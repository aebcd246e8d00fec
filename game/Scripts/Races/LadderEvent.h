#pragma once
#include <memory>

#include "game/Scripts/Races/SeriesRaceEntry.h"

class LadderRaceEvent;

// One race of a ladder event's fixed sequence.
class LadderEvent : public SeriesRaceEntry
{
public:
    // Null (logged) when the entry has no opponent car.
    std::unique_ptr<Race> SetUpRace(LadderRaceEvent* _event, int _eventIndex) const;
};
