/*
 * Works out how long a clip lasts and exposes its fields to reflection.
 */
#include "engine/ui/AnimationClip.h"

#include <algorithm>

#include "engine/reflect/Fields.h"

namespace engine
{

float AnimationClip::Duration() const
{
    // A set length wins even over later keys: length 2 with a last key at 3 gives 2.
    if (length > 0.0f)
        return length;
    float end = 0.0f;
    for (const AnimationTrack& t : tracks)
        end = std::max(end, t.EndTime());
    for (const AnimationEventKey& e : events)
        end = std::max(end, e.time);
    return end;
}

void AnimationClip::Reflect(Fields& _fields)
{
    _fields.Field("name", name);
    _fields.Field("length", length);
    _fields.Field("loop", loop);
    _fields.Field("tracks", tracks);
    _fields.Field("events", events);
}

} // namespace engine
