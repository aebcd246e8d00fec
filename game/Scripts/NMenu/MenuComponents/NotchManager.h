#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Screen.h"

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

// Keeps the menu content clear of a display cut-out and of the system bar, fills the gaps with black
// boxes, and owns the top box whose colour the menus switch (clear only during a race). The phone may
// be turned from one landscape side to the other, so the orientation is checked once a second.
class NotchManager : public engine::Behaviour
{
public:
    engine::RectTransform* uiHolder = nullptr;
    engine::RectTransform* topBlackBox = nullptr;
    engine::RectTransform* bottomBlackBox = nullptr;
    engine::RectTransform* leftBlackBox = nullptr;
    engine::RectTransform* rightBlackBox = nullptr;
    engine::Image* topBlackBoxImage = nullptr;
    // Width kept clear on the cut-out side; replaced at creation by the cut-out's width when there is one.
    float notchOffset = 0.0f;
    // Height kept clear at the bottom.
    float barOffset = 0.0f;
    // The orientation the offsets were last set for.
    engine::ScreenOrientation orientation = engine::ScreenOrientation::LandscapeLeft;

    void SetOffsets();
    // Opaque black when true, fully transparent black when false.
    void ToggleBoxColour(bool _black);

    void Reflect(engine::Fields& _fields) override;

protected:
    void Start() override;

private:
    engine::Coroutine WatchOrientation();
};
