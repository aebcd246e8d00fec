#pragma once
#include "engine/core/Behaviour.h"

namespace engine
{
class Text;
}

// An animation hook: counts a whole-number label up by one.
class SetTextEvent : public engine::Behaviour
{
public:
    engine::Text* text = nullptr;

    void SetText();

    void Reflect(engine::Fields& _fields) override;
};
