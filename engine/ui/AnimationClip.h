#pragma once
#include <string>
#include <vector>

#include "engine/ui/AnimationEventKey.h"
#include "engine/ui/AnimationTrack.h"

namespace engine
{

class Fields;

// A named clip as designer data: keyed properties of the animated object and its children, and
// events at times. A length of 0 means "until the last key or event".
struct AnimationClip
{
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;

    float Duration() const;

    void Reflect(Fields& _fields);
};

} // namespace engine
