#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine
{
class Animation;
class Image;
class RectTransform;
class Text;
} // namespace engine

// One speech bubble of the crew dialogue.
class DialogueBox : public engine::Behaviour
{
public:
    engine::Text* textBox = nullptr;
    engine::Text* nameBox = nullptr;
    engine::Image* speechBubble = nullptr;
    engine::RectTransform* speechBubbleRT = nullptr;
    engine::RectTransform* gameObjectRT = nullptr;
    engine::Animation* anim = nullptr;

    // Fills the bubble and sizes it to the text.
    void SetText(const std::string& _text, const std::string& _name, engine::Color _boxColour);

    void Reflect(engine::Fields& _fields) override;
};
