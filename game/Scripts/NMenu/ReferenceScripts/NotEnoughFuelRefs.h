#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the free-fuel popup's layout; they are added with the screen.
class NotEnoughFuelRefs : public ReferenceScript
{
};
