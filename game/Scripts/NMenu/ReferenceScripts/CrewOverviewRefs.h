/*
 * Holds the crew board's widgets: two tier objects with their animations, and a list of check
 * objects whose length is left open.
 */
#pragma once
#include <vector>

#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Animation;
class Button;
class GameObject;
class Image;
} // namespace engine

// The widgets of the crew board's layout.
class CrewOverviewRefs : public ReferenceScript
{
public:
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* tier1GO = nullptr;
    engine::GameObject* tier2GO = nullptr;
    // In ladder order.
    std::vector<engine::GameObject*> checks;
    // The tiers are named members, so unlike the checks their number is fixed in code.
    engine::Animation* tier1Anim = nullptr;
    engine::Animation* tier2Anim = nullptr;
    engine::Image* blackFade = nullptr;
    engine::Button* continueButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
