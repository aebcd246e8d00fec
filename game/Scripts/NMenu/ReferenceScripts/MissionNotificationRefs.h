#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

// The mission toast's layout: the banner with its title, progress bar and completion caption.
class MissionNotificationRefs : public ReferenceScript
{
public:
    engine::Text* missionTitleText = nullptr;
    engine::Text* progressText = nullptr;
    engine::Text* goalCompleteText = nullptr;
    engine::Image* background = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Transform* panelGO = nullptr;
    engine::GameObject* greaterThanGO = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
