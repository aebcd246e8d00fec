#pragma once
#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/Scripts/Cars/CarTiers.h"
#include "game/Scripts/Races/RaceEventTypes.h"

class QMSaveInt;

// A designer-made race event of the career: one tier map's regulation races, ladder, tournament or crew,
// or the test drive the dealership builds in code.
class RaceEvent : public engine::DataAsset
{
public:
    virtual RaceEventTypes RaceEventType() const = 0;
    virtual std::string Title() const = 0;

    void Reflect(engine::Fields& _fields) override;

    // More than any event holds races; a stored count above it is damaged.
    static constexpr int MaxRacesCompleted = 1000;

    CarTiers raceTier = CarTiers::Tier1;
    // Fuel charged when the end-of-race screen starts another race of the event.
    int energyCostPerRace = 0;

protected:
    // The event's persisted count of races won in order, under its title + "RacesCompleted". Two events
    // with one title share it, so titles must be unique.
    int ReadRacesCompleted();
    void WriteRacesCompleted(int _value);

private:
    QMSaveInt& RacesCompletedValue();
    QMSaveInt* racesCompletedValue = nullptr;
};
