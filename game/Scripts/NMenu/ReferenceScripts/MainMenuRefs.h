#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

// The widgets of the main menu: the bottom navigation with its badges, the corner buttons and the idle fade.
class MainMenuRefs : public ReferenceScript
{
public:
    engine::GameObject* bottomNav = nullptr;
    engine::Image* idleStartPanel = nullptr;

    // Images of the four navigation buttons; their colour shows whether a button is locked.
    engine::Image* carsImage = nullptr;
    engine::Image* upgradeImage = nullptr;
    engine::Image* customiseImage = nullptr;
    engine::Image* raceImage = nullptr;

    engine::Button* settingsButton = nullptr;
    engine::Button* goalsButton = nullptr;
    engine::Button* carsButton = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Button* customiseButton = nullptr;
    engine::Button* raceButton = nullptr;

    // Count badges; only the badge manager writes them.
    engine::GameObject* carsNotification = nullptr;
    engine::Text* carsNotificationText = nullptr;
    engine::GameObject* upgradesNotification = nullptr;
    engine::Text* upgradesNotificationText = nullptr;
    engine::GameObject* cosmeticsNotification = nullptr;
    engine::Text* cosmeticsNotificationText = nullptr;
    engine::GameObject* missionsNotification = nullptr;
    engine::Text* missionsNotificationText = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
