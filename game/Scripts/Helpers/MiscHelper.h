#pragma once
#include <string>

#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Helpers/AffordCheckType.h"

class RaceEvent;

// Shared helpers of the menus: the balance test and spend every purchase goes through, and the short
// labels analytics and the tier badge use.
class MiscHelper
{
public:
    MiscHelper() = delete;

    // Nothing changes; an unknown type is never affordable.
    static bool CanAfford(AffordCheckType _type, int _cost);
    // Spends _cost in one write when affordable. A fuel shortage opens the fuel menu with the error sound;
    // a coin or gem shortage shows nothing beyond the refused purchase.
    static bool TryAndBuy(AffordCheckType _type, int _cost);

    // "T1".."T5"; a value outside the five tiers reads "T1".
    static std::string TierToLogString(CarTiers _tier);
    // "Regulation", "Ladder", "Crew", "Tournament"; anything else, a test drive or no event, "Unknown".
    static std::string EventTypeToLogString(const RaceEvent* _event);
    // 1 "RimsMedium", 2 "RimsLarge", 3 "RimsExtraLarge", anything else "RimsSmall".
    static std::string RimSizeIndexToLogString(int _index);
};
