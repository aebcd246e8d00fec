/*
 * Gives reflection the three state tints under the same names as their members.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/reflect/Fields.h"

namespace engine
{

void ColorBlock::Reflect(Fields& _fields)
{
    _fields.Field("normalColor", normalColor);
    _fields.Field("pressedColor", pressedColor);
    _fields.Field("disabledColor", disabledColor);
}

} // namespace engine
