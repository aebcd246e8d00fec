/*
 * Turns a sprite name into a path by probing candidate files in the data folder, after turning
 * away empty and unsafe names.
 */
#include "engine/ui/SpriteFile.h"

#include <string>

#include "engine/reflect/DataFolder.h"

namespace engine
{

std::optional<std::filesystem::path> SpriteFile::Find(std::string_view _name)
{
    if (_name.empty() || !DataFolder::IsSafePath(_name))
        return std::nullopt;
    const std::string name(_name);
    const std::string extension = std::filesystem::path(name).extension().string();
    const bool named = extension == ".png" || extension == ".svg";
    // Passing an error code makes a failed probe count as no file instead of throwing.
    std::error_code ec;
    for (const char* folder : {"Sprites/", "Textures/"})
        for (const char* suffix : {".svg", ".png"})
        {
            const std::string file = std::string(folder) + name + (named ? "" : suffix);
            const std::filesystem::path path = DataFolder::Resolve(file);
            if (std::filesystem::is_regular_file(path, ec))
                return path;
            // With its extension given, both suffixes would build the same path.
            if (named)
                break;
        }
    return std::nullopt;
}

} // namespace engine
