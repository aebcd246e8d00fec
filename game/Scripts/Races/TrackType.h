/*
 * Numbers the track scenes and pairs each number with a text name in a compile-time table.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"

// The track scenes a race can take place in.
enum class TrackType
{
    Track1Day = 0,
    Track1Night = 1,
    Track1Snow = 2
};

template <> struct engine::EnumNames<TrackType>
{
    // The size is written out, so a new track needs it raised.
    static constexpr std::array<std::pair<TrackType, std::string_view>, 3> entries{{
        {TrackType::Track1Day, "Track1Day"},
        {TrackType::Track1Night, "Track1Night"},
        {TrackType::Track1Snow, "Track1Snow"},
    }};
};
