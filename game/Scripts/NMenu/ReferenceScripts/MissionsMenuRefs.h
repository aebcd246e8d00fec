#pragma once
#include <vector>

#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
} // namespace engine

// The widgets of the goals screen: two tab pages of mission rows, the group-reward popup and the
// templates of the flying reward icons.
class MissionsMenuRefs : public ReferenceScript
{
public:
    engine::GameObject* dailyTab = nullptr;
    engine::GameObject* careerTab = nullptr;
    // Templates of the reward flight, each with its image as the first child.
    engine::GameObject* animationCoin = nullptr;
    engine::GameObject* animationRep = nullptr;
    engine::GameObject* dailyCompletePopup = nullptr;

    // Tab badges; only the badge manager writes them.
    engine::GameObject* dailyMissionsNotification = nullptr;
    engine::GameObject* careerMissionsNotification = nullptr;
    engine::Text* dailyMissionsNotificationText = nullptr;
    engine::Text* careerMissionsNotificationText = nullptr;

    engine::Button* dailyButton = nullptr;
    engine::Button* careerButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* popupDismissButton = nullptr;
    engine::Image* dailyButtonImage = nullptr;
    engine::Image* careerButtonImage = nullptr;
    engine::Text* timeRemainingText = nullptr;
    engine::Text* titleText = nullptr;

    std::vector<MenuMissions::MissionPanel> dailyPanels;
    // At least one row per career mission.
    std::vector<MenuMissions::MissionPanel> careerPanels;
    MenuMissions::DailyTotalPanel dailyTotalPanel;
    engine::ScrollRect* careerScroll = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
