#pragma once
#include "engine/core/Color.h"

namespace engine
{
class Button;
class GameObject;
class MeshRenderer;
class Text;
} // namespace engine

// A small world and canvas for the window's tests, the benchmark and a look by hand: a red car of
// boxes and cylinders on a grey strip, seen by a chase camera, and a blue button with a label.
struct SdlTestScene
{
    static constexpr engine::Color ButtonColour{0.10f, 0.55f, 0.95f, 1.0f};
    static constexpr engine::Color StripColour{0.28f, 0.28f, 0.30f, 1.0f};

    engine::MeshRenderer* carBody = nullptr;
    engine::MeshRenderer* strip = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    int clicks = 0;

    void Build();
    // _count more buttons with labels in a grid over the canvas (for the drawing benchmark).
    void AddWidgets(int _count);
};
