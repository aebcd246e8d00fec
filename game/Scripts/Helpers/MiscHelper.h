#pragma once
#include <string>

#include "game/Scripts/Cars/CarTiers.h"

class RaceEvent;

// Small shared helpers of the menus. So far: the labels analytics and the tier badge use.
class MiscHelper
{
public:
    MiscHelper() = delete;

    // "T1".."T5"; a value outside the five tiers reads "T1".
    static std::string TierToLogString(CarTiers _tier);
    // "Regulation", "Ladder", "Crew", "Tournament"; anything else, a test drive or no event, "Unknown".
    static std::string EventTypeToLogString(const RaceEvent* _event);
};
