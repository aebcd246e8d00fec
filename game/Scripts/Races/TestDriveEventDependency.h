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
class TestDriveRaceEvent;

// The one race of a test drive: the tested car against itself on the night track.
class TestDriveEventDependency
{
public:
    // Keeps the opponent and length; null (logged) without an opponent car.
    std::unique_ptr<Race> SetUpRace(TestDriveRaceEvent* _event, Car* _opponentCar, Race::RaceLength _length);

    void Reflect(engine::Fields& _fields);

    std::string title = "Test Drive";
    int energyCost = 0;
    Race::RaceLength length = Race::RaceLength::QuarterMile;
    bool hasWon = false;
    Car* opponentCar = nullptr;
    SceneReference trackToRace;
};
