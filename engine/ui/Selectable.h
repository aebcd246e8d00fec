#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/SpriteState.h"

namespace engine
{

class Graphic;

// The common part of controls the player presses: the interactable flag and how the target graphic
// looks while pressed or disabled.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,
        SpriteSwap
    };

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool _value) { isInteractable = _value; }
    // The flag, the component enabled on an active object, and every enclosing canvas group allowing it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed; }

    Graphic* targetGraphic = nullptr;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    // What the target graphic should look like now (for the renderer).
    Color CurrentTint() const;
    // The sprite to draw instead of the target image's own; empty for its own.
    std::string_view CurrentSpriteOverride() const;

    void OnPointerDown(PointerEventData& _event) override;
    void OnPointerUp(PointerEventData& _event) override;

    void Reflect(Fields& _fields) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnDisable() override;

private:
    bool isInteractable = true;
    bool pressed = false;
};

template <> struct EnumNames<Selectable::Transition>
{
    static constexpr std::array<std::pair<Selectable::Transition, std::string_view>, 3> entries{
        {{Selectable::Transition::None, "None"},
         {Selectable::Transition::ColorTint, "ColorTint"},
         {Selectable::Transition::SpriteSwap, "SpriteSwap"}}};
};

} // namespace engine
