/*
 * Lists an event's time, function and argument by name for the reflection system.
 */
#include "engine/ui/AnimationEventKey.h"

#include "engine/reflect/Fields.h"

namespace engine
{

void AnimationEventKey::Reflect(Fields& _fields)
{
    _fields.Field("time", time);
    _fields.Field("function", function);
    _fields.Field("intParameter", intParameter);
}

} // namespace engine
