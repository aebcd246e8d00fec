/*
 * Lists the tyres and the text each is saved under. Saved choices and bought flags go by that text
 * rather than by number, so changing a string cuts existing saves off from their tyre, while the
 * numbers play no part in those keys.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// Stored by member name in the per-car record and in the tyre unlock keys.
enum class CarTyreType
{
    // Being zero, this is also what a value-initialised CarTyreType holds.
    Base = 0,
    WhiteText = 1,
    BrownText = 2,
    WhiteWall = 3,
    CamoBlue = 4,
    CamoGreen = 5,
    CamoOrange = 6,
    CamoRed = 7,
    CamoWhite = 8,
    RingBlue = 9,
    RingGreen = 10,
    RingPink = 11,
    RingRed = 12,
    Stars = 13,
    StarsBold = 14,
    StickerBomb = 15,
    TyreWall = 16
};

template <> struct engine::EnumNames<CarTyreType>
{
    // The 17 has to grow with each tyre added. A member left out of the table still compiles, but
    // has no text to be stored or parsed by.
    static constexpr std::array<std::pair<CarTyreType, std::string_view>, 17> entries{{
        {CarTyreType::Base, "Base"},
        {CarTyreType::WhiteText, "WhiteText"},
        {CarTyreType::BrownText, "BrownText"},
        {CarTyreType::WhiteWall, "WhiteWall"},
        {CarTyreType::CamoBlue, "CamoBlue"},
        {CarTyreType::CamoGreen, "CamoGreen"},
        {CarTyreType::CamoOrange, "CamoOrange"},
        {CarTyreType::CamoRed, "CamoRed"},
        {CarTyreType::CamoWhite, "CamoWhite"},
        {CarTyreType::RingBlue, "RingBlue"},
        {CarTyreType::RingGreen, "RingGreen"},
        {CarTyreType::RingPink, "RingPink"},
        {CarTyreType::RingRed, "RingRed"},
        {CarTyreType::Stars, "Stars"},
        {CarTyreType::StarsBold, "StarsBold"},
        {CarTyreType::StickerBomb, "StickerBomb"},
        {CarTyreType::TyreWall, "TyreWall"},
    }};
};
