#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// How hard a race is for the player's current car, by the opponent's rating against the car's.
enum class RaceDifficulty
{
    Easy = 0,
    Medium = 1,
    Hard = 2
};

template <> struct engine::EnumNames<RaceDifficulty>
{
    static constexpr std::array<std::pair<RaceDifficulty, std::string_view>, 3> entries{{
        {RaceDifficulty::Easy, "Easy"},
        {RaceDifficulty::Medium, "Medium"},
        {RaceDifficulty::Hard, "Hard"},
    }};
};
