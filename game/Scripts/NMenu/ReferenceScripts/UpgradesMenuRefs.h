#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the upgrades screen's layout; they are added with the screen.
class UpgradesMenuRefs : public ReferenceScript
{
};
