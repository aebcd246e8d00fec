#pragma once
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

// A control that runs its onClick listeners when clicked. Listeners are the game's to add, remove
// or replace (Clear then Add).
class Button : public Selectable, public IPointerClickHandler
{
public:
    Event<> onClick;

    // A press from code: fires onClick only when the button is active and interactable, as a tap would.
    // Returns whether it fired.
    bool Press();

    void OnPointerClick(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;
};

} // namespace engine
