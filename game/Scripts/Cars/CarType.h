/*
 * Identifies the sixteen cars and supplies the text form of each. A save key or stored choice is
 * built from the table's text, so the strings matter to existing saves as much as the member names
 * do, unusual spellings included.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The member names are save keys (per-car record names, stock-rim choices): never rename them.
enum class CarType
{
    Apex500 = 0,
    VolkwagenotWolf = 1,
    LumenSenara = 2,
    SuidenCRX = 3,
    TinyDodgem = 4,
    ToyodaSuper = 5,
    BWMM2 = 6,
    CarellaNew = 7,
    MimiraR7X = 8,
    Nysan53Z = 9,
    TaurusElgante = 10,
    ToyodaGTX = 11,
    MercedasCAL = 12,
    PosheGT = 13,
    LagazziChirlo = 14,
    KohenzigAgro = 15
};

template <> struct engine::EnumNames<CarType>
{
    // Each string has to match its member exactly. A new car needs a row here and a larger size: a
    // size of 17 with 16 rows would leave a last entry that pairs Apex500 with an empty name.
    static constexpr std::array<std::pair<CarType, std::string_view>, 16> entries{{
        {CarType::Apex500, "Apex500"},
        {CarType::VolkwagenotWolf, "VolkwagenotWolf"},
        {CarType::LumenSenara, "LumenSenara"},
        {CarType::SuidenCRX, "SuidenCRX"},
        {CarType::TinyDodgem, "TinyDodgem"},
        {CarType::ToyodaSuper, "ToyodaSuper"},
        {CarType::BWMM2, "BWMM2"},
        {CarType::CarellaNew, "CarellaNew"},
        {CarType::MimiraR7X, "MimiraR7X"},
        {CarType::Nysan53Z, "Nysan53Z"},
        {CarType::TaurusElgante, "TaurusElgante"},
        {CarType::ToyodaGTX, "ToyodaGTX"},
        {CarType::MercedasCAL, "MercedasCAL"},
        {CarType::PosheGT, "PosheGT"},
        {CarType::LagazziChirlo, "LagazziChirlo"},
        {CarType::KohenzigAgro, "KohenzigAgro"},
    }};
};
