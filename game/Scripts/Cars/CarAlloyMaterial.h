#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The finish of a rim; stored by member name in the per-car record.
enum class CarAlloyMaterial
{
    Matte = 0,
    DarkInside = 1,
    Metallic = 2
};

template <> struct engine::EnumNames<CarAlloyMaterial>
{
    static constexpr std::array<std::pair<CarAlloyMaterial, std::string_view>, 3> entries{{
        {CarAlloyMaterial::Matte, "Matte"},
        {CarAlloyMaterial::DarkInside, "DarkInside"},
        {CarAlloyMaterial::Metallic, "Metallic"},
    }};
};
