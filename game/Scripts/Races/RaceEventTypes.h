/*
 * Tells the kinds of race event apart and gives each a text name, so that code holding only a base
 * event can ask which kind it has.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The kinds of race event.
enum class RaceEventTypes
{
    NONE = 0,
    Ladder = 1,
    Regulation = 2,
    Crew = 3,
    TestDrive = 4,
    Tournament = 5
};

template <> struct engine::EnumNames<RaceEventTypes>
{
    // The size must grow with the enum: a missing entry would leave an empty name in the array.
    static constexpr std::array<std::pair<RaceEventTypes, std::string_view>, 6> entries{{
        {RaceEventTypes::NONE, "NONE"},
        {RaceEventTypes::Ladder, "Ladder"},
        {RaceEventTypes::Regulation, "Regulation"},
        {RaceEventTypes::Crew, "Crew"},
        {RaceEventTypes::TestDrive, "TestDrive"},
        {RaceEventTypes::Tournament, "Tournament"},
    }};
};
