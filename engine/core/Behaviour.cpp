/*
 * Keeps a behaviour's enabled flag and order, and passes its coroutine calls to the scheduler with
 * itself as owner, which is how StopAllCoroutines finds them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/ObjectLifetime.h"

namespace engine
{

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool _value)
{
    if (isEnabled == _value)
        return;
    // Stored before the refresh, so ObjectLifetime sees the new value.
    isEnabled = _value;
    ObjectLifetime::RefreshComponent(this);
}

void Behaviour::SetExecutionOrder(int _order)
{
    order = _order;
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine _routine)
{
    return CoroutineScheduler::Start(this, std::move(_routine));
}

void Behaviour::StopCoroutine(const CoroutineHandle& _handle)
{
    CoroutineScheduler::Stop(_handle);
}

void Behaviour::StopAllCoroutines()
{
    CoroutineScheduler::StopAll(this);
}

} // namespace engine
