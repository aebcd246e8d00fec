#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class CarTierMenuItem;

// The widgets of the versus panel shown over the grid cut-scene.
class RaceOverviewRefs : public ReferenceScript
{
public:
    engine::GameObject* panel = nullptr;
    engine::Text* meCarNameText = nullptr;
    engine::Text* meCarDifficultyText = nullptr;
    engine::Image* meCarIcon = nullptr;
    engine::Text* oppNameText = nullptr;
    engine::Text* oppCarNameText = nullptr;
    engine::Text* oppCarDifficultyText = nullptr;
    engine::Image* oppCarIcon = nullptr;
    engine::Button* skipButton = nullptr;
    // The hint that slides in after the first tap on skip.
    engine::RectTransform* skipText = nullptr;
    CarTierMenuItem* raceOverviewPlayerTier = nullptr;
    CarTierMenuItem* raceOverviewOpponentTier = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
