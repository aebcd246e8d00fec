/*
 * Registers the vertical layout group by name with the type registry.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<VerticalLayoutGroup> registration("VerticalLayoutGroup");
}

} // namespace engine
