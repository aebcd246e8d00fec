#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the settings overlay's layout; they are added with the screen.
class SettingsMenuRefs : public ReferenceScript
{
};
