#pragma once
#include "engine/core/Color.h"

namespace engine
{

class Fields;

// The tints a button-like control multiplies into its target graphic in each state.
struct ColorBlock
{
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    void Reflect(Fields& _fields);
};

} // namespace engine
