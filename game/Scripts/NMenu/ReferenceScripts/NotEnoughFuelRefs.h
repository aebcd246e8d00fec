#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Button;
} // namespace engine

// The widgets of the free-fuel popup.
class NotEnoughFuelRefs : public ReferenceScript
{
public:
    engine::Button* watchAdButton = nullptr;
    engine::Button* laterButton = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
