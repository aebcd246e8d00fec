#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine
{

// Where a sprite's picture lives: data/Sprites/<name>.svg or .png (then data/Textures/). A name may
// carry its folder ("Cars/Apex500") and may already end in its extension.
class SpriteFile
{
public:
    // Nothing for an empty name, an unsafe one or one with no picture.
    static std::optional<std::filesystem::path> Find(std::string_view _name);
    static bool Exists(std::string_view _name) { return Find(_name).has_value(); }
};

} // namespace engine
