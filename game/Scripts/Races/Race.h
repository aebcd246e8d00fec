#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "game/Scripts/Races/RaceRewardType.h"
#include "game/Scripts/Races/SceneReference.h"
#include "game/Scripts/Races/TrackType.h"

class Car;
class RaceEvent;

// One race as set up by a race entry: handed from the menus to the track scene and kept for restarts.
class Race
{
public:
    enum class RaceLength
    {
        QuarterMile = 0,
        HalfMile = 1,
        Mile = 2
    };

    // The track scene comes from the track loader's table.
    Race(RaceEvent* _raceEvent, int _eventIndex, TrackType _track, Car* _opponentCar, RaceLength _length,
         int _rewardCash, int _rewardXP, float _finishTime, RaceRewardType _reward);
    Race(RaceEvent* _raceEvent, int _eventIndex, SceneReference _track, Car* _opponentCar, RaceLength _length,
         int _rewardCash, int _rewardXP, float _finishTime, RaceRewardType _reward);

    RaceLength raceLength = RaceLength::QuarterMile;
    // The opponent's car.
    Car* carToRace = nullptr;
    // The car the player drives instead of the current car (test drives).
    Car* overriddenPlayerCar = nullptr;
    SceneReference trackToRace;
    RaceEvent* raceEvent = nullptr;
    int eventIndex = 0;
    int rewardCash = 0;
    int rewardXP = 0;
    RaceRewardType reward = RaceRewardType::None;
    // Target finish time of the opponent's run, in seconds.
    float finishTime = 0.0f;
};

template <> struct engine::EnumNames<Race::RaceLength>
{
    static constexpr std::array<std::pair<Race::RaceLength, std::string_view>, 3> entries{{
        {Race::RaceLength::QuarterMile, "QuarterMile"},
        {Race::RaceLength::HalfMile, "HalfMile"},
        {Race::RaceLength::Mile, "Mile"},
    }};
};
