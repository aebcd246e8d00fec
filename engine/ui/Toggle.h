#pragma once
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

// An on / off switch. A click flips it; onValueChanged fires only when the value really changes.
// The graphic (a check mark) is shown while on.
class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Event<bool> onValueChanged;
    Graphic* graphic = nullptr;

    bool isOn() const { return on; }
    void SetIsOn(bool _value);
    void SetIsOnWithoutNotify(bool _value);

    void OnPointerClick(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;

protected:
    void Awake() override;

private:
    void ShowGraphic();
    bool on = true;
};

} // namespace engine
