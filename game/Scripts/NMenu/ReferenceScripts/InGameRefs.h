#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the in-race display's layout; they are added with the screen.
class InGameRefs : public ReferenceScript
{
};
