#pragma once
#include <memory>
#include <string>

#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceRewardType.h"
#include "game/Scripts/Races/SceneReference.h"

namespace engine
{
class Fields;
}
class Car;
class CrewRaceEvent;

// A race against one member of a crew.
class CrewEvent
{
public:
    // Null (logged) when the entry has no opponent car.
    std::unique_ptr<Race> SetUpRace(CrewRaceEvent* _event, int _eventIndex) const;

    void Reflect(engine::Fields& _fields);

    std::string crewMemberName;
    int coinReward = 0;
    int trophyReward = 0;
    int expReward = 0;
    int energyCost = 0;
    Race::RaceLength raceLength = Race::RaceLength::QuarterMile;
    Car* opponentCar = nullptr;
    // Empty: any track.
    SceneReference overrideTrackToRace;
    RaceRewardType reward = RaceRewardType::None;
    float minFinishTime = 0.0f;
    float maxFinishTime = 0.0f;
};
