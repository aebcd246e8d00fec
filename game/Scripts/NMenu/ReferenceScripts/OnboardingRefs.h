#pragma once
#include <vector>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

// The tutorial overlay's layout: the two speech bubbles, the large panel, the hand, the dim layers and
// the skip hint.
class OnboardingRefs : public ReferenceScript
{
public:
    // One speech bubble with the guide's face.
    struct SmallPopup
    {
        engine::RectTransform* smallPanelRect = nullptr;
        engine::RectTransform* smallTextBoxRect = nullptr;
        engine::Text* smallPanelText = nullptr;
        engine::Image* tjBackgroundImage = nullptr;
        engine::Image* tjFaceImage = nullptr;
        engine::Animation* smallOnboardingAnim = nullptr;
        engine::GameObject* sideArrow = nullptr;
        engine::GameObject* upArrow = nullptr;
        engine::GameObject* downArrow = nullptr;

        void Reflect(engine::Fields& _fields);
    };

    engine::GameObject* menuObject = nullptr;
    engine::GameObject* skipButton = nullptr;
    // Moved and scaled to place the spotlight.
    engine::RectTransform* backgroundFade = nullptr;
    engine::GameObject* cutoutGO = nullptr;
    engine::GameObject* noCutoutGO = nullptr;
    engine::GameObject* fullFade = nullptr;
    engine::RectTransform* largePanelRect = nullptr;
    engine::Text* largePanelTitleText = nullptr;
    engine::Text* largePanelDescriptionText = nullptr;
    engine::Button* continueButton = nullptr;
    // Full-screen button behind a bubble: runs the bubble's continue action.
    engine::Button* continueButtonBG = nullptr;
    engine::RectTransform* tapHand = nullptr;
    SmallPopup leftSmallPopup;
    SmallPopup rightSmallPopup;
    // The images of the dim layer whose alpha is faded; empty until the layout lists them.
    std::vector<engine::Image*> backgroundFadeables;

    void Reflect(engine::Fields& _fields) override;
};
