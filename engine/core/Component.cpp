/*
 * Answers for a component through its owner, with null or a lasting empty string when it has none.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine
{

Transform* Component::transform() const
{
    return owner ? owner->transform() : nullptr;
}

void Component::Reflect(Fields&) {}

const std::string& Component::name() const
{
    static const std::string none;
    return owner ? owner->name : none;
}

} // namespace engine
