/*
 * Hands the two sprite names to Fields under their own member names.
 */
#include "engine/ui/SpriteState.h"

#include "engine/reflect/Fields.h"

namespace engine
{

void SpriteState::Reflect(Fields& _fields)
{
    _fields.Field("pressedSprite", pressedSprite);
    _fields.Field("disabledSprite", disabledSprite);
}

} // namespace engine
