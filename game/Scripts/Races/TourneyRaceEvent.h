#pragma once
#include <string>
#include <vector>

#include "game/Scripts/Cars/UpgradePurchaseType.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Races/TourneyEvent.h"

// A fixed sequence of races open to cars with a given upgrade stage.
class TourneyRaceEvent : public RaceEvent
{
public:
    RaceEventTypes RaceEventType() const override { return RaceEventTypes::Tournament; }
    std::string Title() const override { return title; }

    // Races 0 .. RacesCompleted - 1 are won; written to the record at once.
    int RacesCompleted() { return ReadRacesCompleted(); }
    void SetRacesCompleted(int _value) { WriteRacesCompleted(_value); }

    void Reflect(engine::Fields& _fields) override;

    std::string title;
    UpgradePurchaseType upgradeType = UpgradePurchaseType::None;
    // The upgrade stage the player's car must have.
    int upgradeTierRequirement = 2;
    std::vector<TourneyEvent> races;

private:
    // Titles the entries "Race n" and marks the ones already won.
    void ApplyProgress();
};
