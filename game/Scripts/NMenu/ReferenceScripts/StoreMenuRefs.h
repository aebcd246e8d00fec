#pragma once
#include "game/Scripts/NMenu/ReferenceScript.h"

// The widgets of the store's layout; they are added with the screen.
class StoreMenuRefs : public ReferenceScript
{
};
