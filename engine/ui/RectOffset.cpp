/*
 * Stores the four edge distances by name, for owners that hold padding.
 */
#include "engine/ui/RectOffset.h"

#include "engine/reflect/Fields.h"

namespace engine
{

void RectOffset::Reflect(Fields& _fields)
{
    _fields.Field("left", left);
    _fields.Field("right", right);
    _fields.Field("top", top);
    _fields.Field("bottom", bottom);
}

} // namespace engine
