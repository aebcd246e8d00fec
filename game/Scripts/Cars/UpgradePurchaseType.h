/*
 * Defines the upgrade kinds and the table that ties each one to its text name.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The six upgrade kinds; None stands for "no kind" in delivery records and overrides.
enum class UpgradePurchaseType
{
    None = 0,
    Engine = 1,
    Turbo = 2,
    Intake = 3,
    Nitro = 4,
    Body = 5,
    Transmission = 6
};

template <> struct engine::EnumNames<UpgradePurchaseType>
{
    // A new kind needs a row here and a larger array size. If the size grows without a row, the
    // code still compiles and the spare entry reads as None with an empty name.
    static constexpr std::array<std::pair<UpgradePurchaseType, std::string_view>, 7> entries{{
        {UpgradePurchaseType::None, "None"},
        {UpgradePurchaseType::Engine, "Engine"},
        {UpgradePurchaseType::Turbo, "Turbo"},
        {UpgradePurchaseType::Intake, "Intake"},
        {UpgradePurchaseType::Nitro, "Nitro"},
        {UpgradePurchaseType::Body, "Body"},
        {UpgradePurchaseType::Transmission, "Transmission"},
    }};
};
