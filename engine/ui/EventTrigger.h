#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine
{

// Raw pointer events of one object handed to listeners set from code (the accelerator pedal: held
// while down, released on up). Listeners run whatever the pointer is over when it is released.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler
{
public:
    enum class Type
    {
        PointerDown,
        PointerUp,
        PointerClick
    };

    Event<PointerEventData&>& Entry(Type _type);
    int Add(Type _type, Event<PointerEventData&>::Handler _handler);
    // Removes every listener of every entry.
    void Clear();

    void OnPointerDown(PointerEventData& _event) override;
    void OnPointerUp(PointerEventData& _event) override;
    void OnPointerClick(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;

private:
    std::array<Event<PointerEventData&>, 3> entries;
};

template <> struct EnumNames<EventTrigger::Type>
{
    static constexpr std::array<std::pair<EventTrigger::Type, std::string_view>, 3> entries{
        {{EventTrigger::Type::PointerDown, "PointerDown"},
         {EventTrigger::Type::PointerUp, "PointerUp"},
         {EventTrigger::Type::PointerClick, "PointerClick"}}};
};

} // namespace engine
