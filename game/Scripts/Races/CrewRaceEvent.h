#pragma once
#include <string>
#include <vector>

#include "game/Scripts/Races/CrewEvent.h"
#include "game/Scripts/Races/RaceEvent.h"

// A chain of races against a crew's members, ending with the boss.
class CrewRaceEvent : public RaceEvent
{
public:
    RaceEventTypes RaceEventType() const override { return RaceEventTypes::Crew; }
    std::string Title() const override { return title; }

    // Members 0 .. RacesCompleted - 1 are beaten; written to the record at once.
    int RacesCompleted() { return ReadRacesCompleted(); }
    void SetRacesCompleted(int _value) { WriteRacesCompleted(_value); }

    void Reflect(engine::Fields& _fields) override;

    std::string title;
    std::vector<CrewEvent> crewRaces;
};
