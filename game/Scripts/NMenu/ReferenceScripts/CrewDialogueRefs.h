/*
 * Collects in one component the objects, images, texts and buttons that a crew dialogue uses, with
 * Reflect exposing them by name. The pointers are plain and start null, and the class declares no
 * destructor, so it does not delete what they point to.
 */
#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class DialogueBox;

// The widgets of the crew dialogue's layout.
class CrewDialogueRefs : public ReferenceScript
{
public:
    engine::GameObject* menuPanelGO = nullptr;
    engine::GameObject* dialogueGO = nullptr;
    engine::GameObject* defeatedGO = nullptr;
    engine::Transform* speechBoxParent = nullptr;
    // Both prefabs are held as DialogueBox and not as GameObject, so a caller gets that script's
    // interface directly.
    DialogueBox* speechBoxBossPrefab = nullptr;
    DialogueBox* speechBoxMemberPrefab = nullptr;
    engine::Image* crewLogoImage = nullptr;
    engine::Image* bossImage = nullptr;
    engine::Image* memberImage = nullptr;
    engine::Image* defeatedMemberImage = nullptr;
    engine::Image* blackFade = nullptr;
    engine::Image* bossTyping = nullptr;
    engine::Image* memberTyping = nullptr;
    engine::Image* backgroundBox = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* declineRaceButton = nullptr;
    engine::Button* progressTextButton = nullptr;
    engine::Animation* defeatedAnimation = nullptr;
    engine::RectTransform* discussionBoxRT = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
