#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the fuel menu's layout; they are added with the screen.
class FuelPurchaseRefs : public ReferenceScript
{
};
