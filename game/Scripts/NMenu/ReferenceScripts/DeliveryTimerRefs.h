#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
class Text;
} // namespace engine

// The widgets of the upgrade delivery popup's layout.
class DeliveryTimerRefs : public ReferenceScript
{
public:
    // Its text is the layout's own.
    engine::Text* titleText = nullptr;
    engine::Text* timerDescriptionText = nullptr;
    engine::Text* upgradeCostText = nullptr;
    engine::Button* watchAdButton = nullptr;
    // Pays gems for an immediate delivery.
    engine::Button* payCoinsButton = nullptr;
    engine::Button* closeButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
