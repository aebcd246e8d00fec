/*
 * Sets up the single race of a test drive, with index 0, a fixed night track and no rewards, and
 * reflects the entry's fields.
 */
#include "game/Scripts/Races/TestDriveEventDependency.h"

#include "engine/core/Debug.h"
#include "engine/reflect/Fields.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"

// Unlike the other entries' set-up this one is not const, because it records the chosen car and
// length in the entry.
std::unique_ptr<Race> TestDriveEventDependency::SetUpRace(TestDriveRaceEvent* _event, Car* _opponentCar,
                                                          Race::RaceLength _length)
{
    // Stored before the check, so a failed call also replaces the car and length of an earlier
    // one.
    opponentCar = _opponentCar;
    length = _length;
    if (!_opponentCar)
    {
        engine::Debug::LogError("Test drive without a car to drive");
        return nullptr;
    }
    // The opponent mirrors the player in a test drive, so the target time is never read.
    return std::make_unique<Race>(_event, 0, TrackType::Track1Night, _opponentCar, _length, 0, 0, 0.0f,
                                  RaceRewardType::None);
}

void TestDriveEventDependency::Reflect(engine::Fields& _fields)
{
    _fields.Field("title", title);
    _fields.Field("energyCost", energyCost);
    _fields.Field("length", length);
    _fields.Field("hasWon", hasWon);
    _fields.Field("opponentCar", opponentCar);
    _fields.Field("trackToRace", trackToRace);
}
