#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the upgrade delivery popup's layout; they are added with the screen.
class DeliveryTimerRefs : public ReferenceScript
{
};
