#pragma once
#include <string>

namespace engine
{

class Fields;

// The sprites a control swaps into its target image while pressed or disabled; empty keeps the image's own.
struct SpriteState
{
    std::string pressedSprite;
    std::string disabledSprite;

    void Reflect(Fields& _fields);
};

} // namespace engine
