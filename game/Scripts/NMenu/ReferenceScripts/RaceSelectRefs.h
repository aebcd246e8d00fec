#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the race-selection map's layout; they are added with the screen.
class RaceSelectRefs : public ReferenceScript
{
};
