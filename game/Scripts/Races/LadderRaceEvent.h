#pragma once
#include <string>
#include <vector>

#include "game/Scripts/Races/LadderEvent.h"
#include "game/Scripts/Races/RaceEvent.h"

// A fixed sequence of races, won in order.
class LadderRaceEvent : public RaceEvent
{
public:
    RaceEventTypes RaceEventType() const override { return RaceEventTypes::Ladder; }
    std::string Title() const override { return title; }

    // Races 0 .. RacesCompleted - 1 are won; written to the record at once.
    int RacesCompleted() { return ReadRacesCompleted(); }
    void SetRacesCompleted(int _value) { WriteRacesCompleted(_value); }

    void Reflect(engine::Fields& _fields) override;

    std::string title;
    std::vector<LadderEvent> races;

private:
    // Titles the entries "Race n" and marks the ones already won.
    void ApplyProgress();
};
