/*
 * Hands a key's time and its numbers to reflection by name.
 */
#include "engine/ui/AnimationKeyframe.h"

#include "engine/reflect/Fields.h"

namespace engine
{

void AnimationKeyframe::Reflect(Fields& _fields)
{
    _fields.Field("time", time);
    _fields.Field("value", value);
}

} // namespace engine
