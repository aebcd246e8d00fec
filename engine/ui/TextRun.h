#pragma once
#include <optional>
#include <string>

#include "engine/core/Color.h"

namespace engine
{

// A stretch of text with one style, or one inline sprite, as rich-text tags leave it. The size is
// relative to the text's font size (sizeScale x fontSize + sizeOffset), so a best-fit size applies
// to every run alike.
struct TextRun
{
    std::string text;
    // Non-empty for an inline sprite; text is then empty.
    std::string sprite;
    // The id of the <link> the run is inside, if any.
    std::string link;
    // Unset: the text's own colour.
    std::optional<Color> color;
    float sizeScale = 1.0f;
    float sizeOffset = 0.0f;
    bool bold = false;
    bool italic = false;

    float SizeFor(float _fontSize) const { return sizeScale * _fontSize + sizeOffset; }
    bool operator==(const TextRun&) const = default;
};

} // namespace engine
