#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the missions screen's layout; they are added with the screen.
class MissionsMenuRefs : public ReferenceScript
{
};
