/*
 * Forwards to the shared series set-up; the full event type is included so that its pointer
 * converts to RaceEvent.
 */
#include "game/Scripts/Races/LadderEvent.h"

#include "game/Scripts/Races/LadderRaceEvent.h"

std::unique_ptr<Race> LadderEvent::SetUpRace(LadderRaceEvent* _event, int _eventIndex) const
{
    return SetUpRaceFor(_event, _eventIndex);
}
