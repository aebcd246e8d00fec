/*
 * Lists the rims and pairs each with the text used to store and parse it. The enum and the name
 * table are separate lists, so a new rim has to be added to both.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// Stored by member name in the per-car record and in the rim unlock keys. Stock is the car's own wheel.
enum class CarRimType
{
    Stock = 0,
    EightSpokeBevel = 1,
    FiveSpokeCurved = 2,
    FiveSpokeRegular = 3,
    FiveSpokeThick = 4,
    ParallelSixSpoke = 5,
    PlatedFourSplit = 6,
    TenSpokeThin = 7,
    ThirtySpoke = 8,
    Uncovered = 9,
    YFiveSpoke = 10
};

template <> struct engine::EnumNames<CarRimType>
{
    // The size is written by hand. If it exceeds the rows given, the spare entries become Stock
    // with an empty name; if it is too small, the code does not compile.
    static constexpr std::array<std::pair<CarRimType, std::string_view>, 11> entries{{
        {CarRimType::Stock, "Stock"},
        {CarRimType::EightSpokeBevel, "EightSpokeBevel"},
        {CarRimType::FiveSpokeCurved, "FiveSpokeCurved"},
        {CarRimType::FiveSpokeRegular, "FiveSpokeRegular"},
        {CarRimType::FiveSpokeThick, "FiveSpokeThick"},
        {CarRimType::ParallelSixSpoke, "ParallelSixSpoke"},
        {CarRimType::PlatedFourSplit, "PlatedFourSplit"},
        {CarRimType::TenSpokeThin, "TenSpokeThin"},
        {CarRimType::ThirtySpoke, "ThirtySpoke"},
        {CarRimType::Uncovered, "Uncovered"},
        {CarRimType::YFiveSpoke, "YFiveSpoke"},
    }};
};
