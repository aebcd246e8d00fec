#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The class of a car variant; the player record keeps it as an integer.
enum class CarCategory
{
    Amateur = 0,
    Rookie = 1,
    Pro = 2
};

template <> struct engine::EnumNames<CarCategory>
{
    static constexpr std::array<std::pair<CarCategory, std::string_view>, 3> entries{{
        {CarCategory::Amateur, "Amateur"},
        {CarCategory::Rookie, "Rookie"},
        {CarCategory::Pro, "Pro"},
    }};
};
