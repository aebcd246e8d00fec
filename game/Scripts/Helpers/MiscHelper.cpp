#include "game/Scripts/Helpers/MiscHelper.h"

#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

std::string MiscHelper::TierToLogString(CarTiers _tier)
{
    const int tier = static_cast<int>(_tier);
    if (tier < 0 || tier > 4)
        return "T1";
    return "T" + std::to_string(tier + 1);
}

std::string MiscHelper::EventTypeToLogString(const RaceEvent* _event)
{
    if (dynamic_cast<const RegulationRaceEvent*>(_event) != nullptr)
        return "Regulation";
    if (dynamic_cast<const LadderRaceEvent*>(_event) != nullptr)
        return "Ladder";
    if (dynamic_cast<const CrewRaceEvent*>(_event) != nullptr)
        return "Crew";
    if (dynamic_cast<const TourneyRaceEvent*>(_event) != nullptr)
        return "Tournament";
    return "Unknown";
}
