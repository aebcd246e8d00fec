#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the end-of-race screen's layout; they are added with the screen.
class EndOfRaceRefs : public ReferenceScript
{
};
