#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the car dealership's layout; they are added with the screen.
class CarPurchaseMenuRefs : public ReferenceScript
{
};
