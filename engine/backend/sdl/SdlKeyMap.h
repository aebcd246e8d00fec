#pragma once
#include <optional>

#include "engine/input/KeyCode.h"

namespace engine
{

// The engine key for an SDL key event. The Android back button arrives as Escape, as the game expects.
class SdlKeyMap
{
public:
    static std::optional<KeyCode> FromSdl(int _sdlKeycode, int _sdlScancode);
};

} // namespace engine
