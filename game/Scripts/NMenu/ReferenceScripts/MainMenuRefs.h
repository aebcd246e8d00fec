#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the main menu's layout; they are added with the screen.
class MainMenuRefs : public ReferenceScript
{
};
