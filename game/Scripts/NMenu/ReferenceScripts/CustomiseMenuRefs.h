#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the cosmetics screen's layout; they are added with the screen.
class CustomiseMenuRefs : public ReferenceScript
{
};
