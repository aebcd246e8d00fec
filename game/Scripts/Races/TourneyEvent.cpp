/*
 * Forwards to the shared series set-up; the full event type is included so that its pointer
 * converts to RaceEvent.
 */
#include "game/Scripts/Races/TourneyEvent.h"

#include "game/Scripts/Races/TourneyRaceEvent.h"

std::unique_ptr<Race> TourneyEvent::SetUpRace(TourneyRaceEvent* _event, int _eventIndex) const
{
    return SetUpRaceFor(_event, _eventIndex);
}
