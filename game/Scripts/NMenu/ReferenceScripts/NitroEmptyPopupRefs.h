/*
 * Holds raw pointers to the popup's object, texts and buttons; they start null, and the class
 * declares no destructor that would free them.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Text;
} // namespace engine

// The widgets of the nitro refill popup.
class NitroEmptyPopupRefs : public ReferenceScript
{
public:
    engine::GameObject* popup = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Text* adButtonText = nullptr;
    engine::Text* goldButtonText = nullptr;
    engine::Text* cashButtonText = nullptr;

    // The first three buttons each have a matching label text above; closeButton has none.
    engine::Button* watchAdButton = nullptr;
    engine::Button* goldButton = nullptr;
    engine::Button* cashButton = nullptr;
    engine::Button* closeButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
