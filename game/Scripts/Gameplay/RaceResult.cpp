/*
 * Keeps a tally during a race, then turns the finish into mission updates, event progress, coins
 * and XP. Begin clears the state, the Add methods fill the tallies, Decide fixes the outcome and
 * PayOut credits the save; the two doublings work only after PayOut. The tallies live in the
 * object, but the reward is read from GameFlowManager's current race at each call, so that race
 * must stay in place until the last payment.
 */
#include "game/Scripts/Gameplay/RaceResult.h"

#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

namespace
{
using MissionType = MissionsManager::MissionType;

void UpdateMission(MissionType _type, float _value, bool _save)
{
    // Without a missions manager the update is dropped and the rest of the finish still goes
    // through.
    if (MissionsManager::Instance != nullptr)
        MissionsManager::Instance->UpdateMission(_type, _value, _save);
}

void RecordWin(const Race* _race, bool _nitroUnused)
{
    // Without a race the index falls back to 0, which moves an event on only while it has no
    // completed races.
    const int eventIndex = _race != nullptr ? _race->eventIndex : 0;
    RaceEvent* raceEvent = GameFlowManager::currentRaceEvent;
    if (raceEvent == nullptr)
        UpdateMission(MissionType::RegulationWin, 1.0f, false);
    else if (auto* crew = dynamic_cast<CrewRaceEvent*>(raceEvent))
    {
        UpdateMission(MissionType::CrewWin, 1.0f, false);
        // Only the next race in order moves the crew on; a re-win of a beaten member changes nothing.
        if (eventIndex >= crew->RacesCompleted())
        {
            // In a crew of 5 races, the win that makes completed 4 raises the tier; the fifth win
            // does not, as 5 is not 4.
            const int completed = crew->RacesCompleted() + 1;
            crew->SetRacesCompleted(completed);
            // The next tier opens before the boss, so the boss is raced with it already open.
            if (completed == static_cast<int>(crew->crewRaces.size()) - 1)
                SaveData::SetGameProgressTier(SaveData::GameProgressTier() + 1);
            UpdateMission(MissionType::WinSpecificCrew, 1.0f, false);
        }
    }
    else if (auto* ladder = dynamic_cast<LadderRaceEvent*>(raceEvent))
    {
        UpdateMission(MissionType::LadderWin, 1.0f, false);
        if (eventIndex >= ladder->RacesCompleted())
        {
            // With 3 races completed, winning index 3 makes completed 4 and marks races[3]. The
            // bound keeps a count beyond the list from writing outside it.
            const int completed = ladder->RacesCompleted() + 1;
            ladder->SetRacesCompleted(completed);
            if (completed - 1 < static_cast<int>(ladder->races.size()))
                ladder->races[completed - 1].hasWon = true;
            UpdateMission(MissionType::WinSpecificLadder, 1.0f, false);
        }
    }
    else if (auto* tourney = dynamic_cast<TourneyRaceEvent*>(raceEvent))
    {
        // A tourney win moves the event on without a mission update of its own; the nitro mission
        // below still applies.
        if (eventIndex >= tourney->RacesCompleted())
        {
            const int completed = tourney->RacesCompleted() + 1;
            tourney->SetRacesCompleted(completed);
            if (completed - 1 < static_cast<int>(tourney->races.size()))
                tourney->races[completed - 1].hasWon = true;
        }
    }
    else
        UpdateMission(MissionType::RegulationWin, 1.0f, false);

    if (_nitroUnused)
        UpdateMission(MissionType::WinWithoutNitro, 1.0f, false);
}
} // namespace

void RaceResult::Begin()
{
    *this = RaceResult{};
}

void RaceResult::AddPerfectShift()
{
    if (!decided)
        perfectShift += PerfectShiftCoins;
}

void RaceResult::AddGoodShift()
{
    if (!decided)
        goodShift += GoodShiftCoins;
}

void RaceResult::AddPerfectStart()
{
    if (!decided)
        perfectStart += PerfectStartCoins;
}

void RaceResult::Decide(bool _won, bool _nitroUnused)
{
    if (decided)
        return;
    decided = true;
    won = _won;

    // The finish and the distance count after a loss too; only RecordWin depends on the outcome.
    UpdateMission(MissionType::CrossFinishLine, 1.0f, true);
    const Race* race = GameFlowManager::currentRace.get();
    if (race != nullptr)
    {
        switch (race->raceLength)
        {
        case Race::RaceLength::Mile:
            UpdateMission(MissionType::TotalDistance, 1.0f, false);
            break;
        case Race::RaceLength::HalfMile:
            UpdateMission(MissionType::TotalDistance, 0.5f, false);
            break;
        case Race::RaceLength::QuarterMile:
            UpdateMission(MissionType::TotalDistance, 0.25f, false);
            break;
        }
    }
    if (_won)
        RecordWin(race, _nitroUnused);
}

int RaceResult::RewardCash() const
{
    const Race* race = GameFlowManager::currentRace.get();
    return won && race != nullptr ? race->rewardCash : 0;
}

int RaceResult::RewardXP() const
{
    const Race* race = GameFlowManager::currentRace.get();
    return won && race != nullptr ? race->rewardXP : 0;
}

int RaceResult::PayOut()
{
    if (paid)
        return 0;
    paid = true;
    // A loser still gets the tallies, since RewardCash is 0 without a win. Decide has to come
    // first: until then won is false, and paid would block a later call from adding the reward.
    SaveData::SetCoins(SaveData::Coins() + RewardCash() + ShiftAndLaunchCoins());
    int levelUps = 0;
    if (won)
        XpData::AddXP(RewardXP(), levelUps);
    return levelUps;
}

bool RaceResult::DoubleCoins()
{
    // Three perfect shifts, two good ones, a perfect start and 500 cash make PayOut add 60 + 20 +
    // 30 + 500 = 610; this then adds 60 + 500 = 560.
    if (!paid || coinsDoubled)
        return false;
    coinsDoubled = true;
    // The good shifts and the launch are not paid again.
    SaveData::SetCoins(SaveData::Coins() + perfectShift + RewardCash());
    return true;
}

int RaceResult::DoubleXP()
{
    if (!paid || xpDoubled)
        return 0;
    xpDoubled = true;
    int levelUps = 0;
    XpData::AddXP(RewardXP(), levelUps);
    return levelUps;
}
