#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RaceEvent.h"
#include "game/Scripts/Races/TestDriveEventDependency.h"

class Car;

// Built by the dealership for each test drive; keeps no progress.
class TestDriveRaceEvent : public RaceEvent
{
public:
    struct TierData
    {
        CarTiers tier = CarTiers::Tier1;
        Race::RaceLength length = Race::RaceLength::QuarterMile;
        std::vector<Car*> opponentData;
        void Reflect(engine::Fields& _fields);
    };

    TestDriveRaceEvent();

    RaceEventTypes RaceEventType() const override { return RaceEventTypes::TestDrive; }
    std::string Title() const override { return "Test Drive"; }

    void Reflect(engine::Fields& _fields) override;

    TestDriveEventDependency eventDependency;
    // One entry per tier, Tier1 to Tier5.
    std::array<TierData, 5> opponentTierList;
};
