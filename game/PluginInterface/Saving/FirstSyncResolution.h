#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// Which side wins the first cloud sync of a record whose values predate any write time.
enum class FirstSyncResolution
{
    PreferLocal = 0,
    PreferCloud = 1,
    CustomPrompt = 2
};

template <> struct engine::EnumNames<FirstSyncResolution>
{
    static constexpr std::array<std::pair<FirstSyncResolution, std::string_view>, 3> entries{{
        {FirstSyncResolution::PreferLocal, "PreferLocal"},
        {FirstSyncResolution::PreferCloud, "PreferCloud"},
        {FirstSyncResolution::CustomPrompt, "CustomPrompt"},
    }};
};
