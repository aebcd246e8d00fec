/*
 * Keeps one clip per name in a program-wide map: Get looks the name up through Find and, on a
 * miss, makes a clip and hands it to the map.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine
{
namespace
{
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& Clips()
{
    // Built on first use, so it is ready even for a static initialiser elsewhere that asks for a
    // clip.
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
} // namespace

AudioClip* AudioClipLibrary::Get(std::string_view _name)
{
    if (_name.empty())
        return nullptr;
    if (AudioClip* found = Find(_name))
        return found;
    auto clip = std::make_unique<AudioClip>(std::string(_name));
    AudioClip* raw = clip.get();
    Clips().emplace(std::string(_name), std::move(clip));
    return raw;
}

AudioClip* AudioClipLibrary::Find(std::string_view _name)
{
    auto it = Clips().find(_name);
    return it == Clips().end() ? nullptr : it->second.get();
}

} // namespace engine
