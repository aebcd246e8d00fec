#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

namespace engine
{
class Text;
}

// The loading cover's layout: one line of tip text.
class LoadingScreenRefs : public ReferenceScript
{
public:
    engine::Text* tipText = nullptr;

    void Reflect(engine::Fields& _fields) override;
};
