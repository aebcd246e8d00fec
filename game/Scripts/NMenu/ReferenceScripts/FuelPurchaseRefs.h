#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
} // namespace engine

// The widgets of the fuel menu.
class FuelPurchaseRefs : public ReferenceScript
{
public:
    engine::Button* watchAdButton = nullptr;
    engine::Button* freeButton = nullptr;
    engine::Button* payButton = nullptr;
    engine::Button* closeButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
