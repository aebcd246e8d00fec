#pragma once
#include <string_view>

namespace engine
{

class AudioClip;

// Clips by name, for code and data that name a sound rather than point at a clip asset. A clip is made
// on first ask and lives for the whole run, so a pointer to it never dangles.
class AudioClipLibrary
{
public:
    // Never null for a non-empty name; null for an empty one.
    static AudioClip* Get(std::string_view _name);
    static AudioClip* Find(std::string_view _name);
};

} // namespace engine
