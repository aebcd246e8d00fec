/*
 * Registers the left-to-right stack; its layout code is inherited.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<HorizontalLayoutGroup> registration("HorizontalLayoutGroup");
}

} // namespace engine
