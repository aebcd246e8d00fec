/*
 * Registers the mask component, which has no settings to store.
 */
#include "engine/ui/RectMask.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<RectMask> registration("RectMask");
}

void RectMask::Reflect(Fields&) {}

} // namespace engine
