#pragma once
#include <memory>
#include <string>

#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/SceneReference.h"

namespace engine
{
class Fields;
}
class Car;
class RaceEvent;

// The record shared by one race of a ladder and one race of a tournament: both are fixed sequences
// whose entries carry the same fields and set up their race the same way.
class SeriesRaceEntry
{
public:
    void Reflect(engine::Fields& _fields);

    // Replaced with "Race n" when the event loads.
    std::string title;
    int coinReward = 0;
    int trophyReward = 0;
    int expReward = 0;
    // The race panel's fuel price.
    int energyCost = 0;
    Race::RaceLength length = Race::RaceLength::QuarterMile;
    // Run-time mark of a won race, rebuilt from the event's progress at load.
    bool hasWon = false;
    Car* opponentCar = nullptr;
    // Empty: any track.
    SceneReference overrideTrackToRace;
    float minFinishTime = 0.0f;
    float maxFinishTime = 0.0f;

protected:
    // Null (logged) when the entry has no opponent car.
    std::unique_ptr<Race> SetUpRaceFor(RaceEvent* _event, int _eventIndex) const;
};
