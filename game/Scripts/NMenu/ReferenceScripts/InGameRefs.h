/*
 * Keeps together what the in-race display shows and takes input from: pedal, shift and nitro
 * controls, gauges, texts, progress sliders and animations. The class has no update step of its
 * own; code that holds it changes the widgets through the pointers. Pointers start null and
 * strings empty, and Reflect exposes the members by name. The string header is needed because
 * three strings are held by value, while the widget types get by with forward declarations.
 */
#pragma once
#include <string>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class EventTrigger;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine
class TransparencyHandler;

// The widgets of the in-race display's layout.
class InGameRefs : public ReferenceScript
{
public:
    // Controls.
    engine::Button* acceleratorPedalButton = nullptr;
    // The pedal again, reached through its EventTrigger and not its Button.
    engine::EventTrigger* acceleratorEventTrigger = nullptr;
    engine::Button* shiftUpButton = nullptr;
    engine::Button* shiftDownButton = nullptr;
    engine::Button* nitroButton = nullptr;
    // Readouts.
    engine::Text* revsText = nullptr;
    engine::Text* shiftResultText = nullptr;
    engine::Text* mphText = nullptr;
    engine::Text* currentGearText = nullptr;
    engine::Text* shiftHelpText = nullptr;
    engine::Text* nitroQuantityText = nullptr;
    engine::Text* timerText = nullptr;
    // Marks turned about z.
    engine::RectTransform* revNeedle = nullptr;
    engine::RectTransform* nitroNeedleAnchor = nullptr;
    engine::RectTransform* shiftArea = nullptr;
    // Fills.
    engine::Image* revGaugeFill = nullptr;
    engine::Image* limiterArea = nullptr;
    // Orange and green each come as a right and a left Image, so changing a whole zone means
    // changing two members.
    engine::Image* orangeZoneRight = nullptr;
    engine::Image* orangeZoneLeft = nullptr;
    engine::Image* greenZoneRight = nullptr;
    engine::Image* greenZoneLeft = nullptr;
    engine::Image* shiftIndicator = nullptr;
    engine::Image* nitroGauge = nullptr;
    // Shown and hidden.
    engine::GameObject* wheelSpinIcon = nullptr;
    engine::GameObject* mphHolder = nullptr;
    engine::GameObject* revsHolder = nullptr;
    engine::GameObject* perfectShiftScale = nullptr;
    engine::GameObject* nitroGlow = nullptr;
    engine::GameObject* nitroDisc = nullptr;
    engine::GameObject* nitroInfinityLogo = nullptr;
    engine::GameObject* outOfNitroObject = nullptr;
    // These are held as Animation components, so they can be played without a lookup on an object.
    engine::Animation* boostPlayAnim = nullptr;
    engine::Animation* hudAnim = nullptr;
    engine::Animation* needleAnim = nullptr;
    // Progress along the strip: player and opponent.
    engine::Slider* oppProgressSlider = nullptr;
    engine::Slider* playerProgressSlider = nullptr;
    TransparencyHandler* nitroTransparencyHandler = nullptr;
    // Shift indicator sprites by needle position.
    std::string greenShiftIndicator;
    // Held by value, so the class owns this text, unlike the widgets it only points to.
    std::string orangeShiftIndicator;
    std::string redShiftIndicator;

    void Reflect(engine::Fields& _fields) override;
};
