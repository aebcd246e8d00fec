/*
 * Hands one object's pointer callbacks to listeners added from code. Each override looks up the
 * event of its kind and invokes it with the same event data, so a listener's changes to that data
 * reach the caller.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
ComponentRegistration<EventTrigger> registration("EventTrigger");
}

Event<PointerEventData&>& EventTrigger::Entry(Type _type)
{
    // The enum value is the index, so the array must hold a slot for each kind.
    return entries[static_cast<std::size_t>(_type)];
}

int EventTrigger::Add(Type _type, Event<PointerEventData&>::Handler _handler)
{
    return Entry(_type).Add(std::move(_handler));
}

void EventTrigger::Clear()
{
    for (auto& e : entries)
        e.Clear();
}

void EventTrigger::OnPointerDown(PointerEventData& _event)
{
    Entry(Type::PointerDown).Invoke(_event);
}
void EventTrigger::OnPointerUp(PointerEventData& _event)
{
    Entry(Type::PointerUp).Invoke(_event);
}
void EventTrigger::OnPointerClick(PointerEventData& _event)
{
    Entry(Type::PointerClick).Invoke(_event);
}

void EventTrigger::Reflect(Fields&) {}

} // namespace engine
