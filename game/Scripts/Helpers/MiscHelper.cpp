/*
 * Tests and spends the player's saved balances, and turns tiers, events and rim sizes into fixed
 * labels. TryAndBuy relies on CanAfford for its test, so both agree on what is affordable.
 */
#include "game/Scripts/Helpers/MiscHelper.h"

#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

// A balance equal to the cost is enough: 500 coins buy an item for 500 and leave 0.
bool MiscHelper::CanAfford(AffordCheckType _type, int _cost)
{
    switch (_type)
    {
    case AffordCheckType::Coins:
        return SaveData::Coins() >= _cost;
    case AffordCheckType::Gems:
        return SaveData::Gems() >= _cost;
    case AffordCheckType::Energy:
        return SaveData::Energy() >= _cost;
    }
    return false;
}

bool MiscHelper::TryAndBuy(AffordCheckType _type, int _cost)
{
    if (CanAfford(_type, _cost))
    {
        switch (_type)
        {
        case AffordCheckType::Coins:
            SaveData::SetCoins(SaveData::Coins() - _cost);
            return true;
        case AffordCheckType::Gems:
            SaveData::SetGems(SaveData::Gems() - _cost);
            return true;
        case AffordCheckType::Energy:
            SaveData::SetEnergy(SaveData::Energy() - _cost);
            return true;
        }
        return false;
    }
    // Only a fuel shortage reaches the menus. Both instances are tested because the refusal must
    // also work when no menu is loaded.
    if (_type == AffordCheckType::Energy)
    {
        if (MenuManager::Instance)
            MenuManager::Instance->DisplayMenuFuelPurchase();
        if (MenuAudioController::Instance)
            MenuAudioController::Instance->PlayMenuError();
    }
    return false;
}

// Tiers count from 0 and labels from 1, so 0 gives "T1" and 4 gives "T5", while 7 falls back to
// "T1".
std::string MiscHelper::TierToLogString(CarTiers _tier)
{
    const int tier = static_cast<int>(_tier);
    if (tier < 0 || tier > 4)
        return "T1";
    return "T" + std::to_string(tier + 1);
}

// The event's run-time type decides, and the first match wins. A null event needs no test of its
// own: dynamic_cast of null gives null, so it falls through to the last line.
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

std::string MiscHelper::RimSizeIndexToLogString(int _index)
{
    switch (_index)
    {
    case 1:
        return "RimsMedium";
    case 2:
        return "RimsLarge";
    case 3:
        return "RimsExtraLarge";
    default:
        return "RimsSmall";
    }
}
