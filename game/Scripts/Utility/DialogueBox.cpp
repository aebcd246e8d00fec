/*
 * Fills one speech bubble, fits its height to the text and plays its animation. SetText does all
 * of this in one call, and any widget that is not set is skipped.
 */
#include "game/Scripts/Utility/DialogueBox.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<DialogueBox> registration("DialogueBox");

void DialogueBox::SetText(const std::string& _text, const std::string& _name, engine::Color _boxColour)
{
    if (textBox != nullptr)
        textBox->SetText(_text);
    if (nameBox != nullptr)
        nameBox->SetText(_name);
    if (speechBubble != nullptr)
        speechBubble->color = _boxColour;
    // Read after the new text is set, so the height belongs to this message and not the previous
    // one.
    const float height = textBox != nullptr ? textBox->preferredHeight() : 0.0f;
    // A text height of 80 gives a bubble of 180 and an outer box of 230.
    if (speechBubbleRT != nullptr)
        speechBubbleRT->SetSizeDelta({0.0f, height + 100.0f});
    if (gameObjectRT != nullptr)
        gameObjectRT->SetSizeDelta({0.0f, height + 150.0f});
    if (anim != nullptr)
        anim->Play();
}

void DialogueBox::Reflect(engine::Fields& _fields)
{
    _fields.Field("textBox", textBox);
    _fields.Field("nameBox", nameBox);
    _fields.Field("speechBubble", speechBubble);
    _fields.Field("speechBubbleRT", speechBubbleRT);
    _fields.Field("gameObjectRT", gameObjectRT);
    _fields.Field("anim", anim);
}
