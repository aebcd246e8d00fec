#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Races/Race.h"

namespace engine
{
class Fields;
}
class Car;
class RegulationRaceEvent;
class SceneReference;

// One difficulty of a regulation event: repeatable races against a random opponent of a list.
class RegulationDifficulties
{
public:
    // Null (logged) when the difficulty has no opponent to race.
    std::unique_ptr<Race> SetUpRace(const SceneReference& _track, RegulationRaceEvent* _event,
                                    int _eventIndex) const;

    void Reflect(engine::Fields& _fields);

    std::string title;
    int crewWinsNeededToUnlock = 0;
    int coinRewardPerRace = 0;
    int trophyRewardPerRace = 0;
    int expRewardPerRace = 0;
    Race::RaceLength raceLength = Race::RaceLength::QuarterMile;
    std::vector<Car*> possibleOpponents;
    float minFinishTime = 0.0f;
    float maxFinishTime = 0.0f;
};
