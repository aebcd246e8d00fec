/*
 * Turns an SDL key code and scan code into the engine's key, testing the back button first, then
 * the letter, digit and function key ranges, then single keys. It keeps no state, and a key with
 * no counterpart gives an empty optional that the caller must check.
 */
#include "engine/backend/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace engine
{

std::optional<KeyCode> SdlKeyMap::FromSdl(int _sdlKeycode, int _sdlScancode)
{
    // Either code is enough to recognise the back button.
    if (_sdlScancode == SDL_SCANCODE_AC_BACK || _sdlKeycode == SDLK_AC_BACK)
        return KeyCode::Escape;
    // Works by offset, so KeyCode must keep A to Z consecutive: SDLK_c is 2 past SDLK_a and gives
    // A + 2. Digits and function keys rely on the same.
    if (_sdlKeycode >= SDLK_a && _sdlKeycode <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (_sdlKeycode - SDLK_a));
    if (_sdlKeycode >= SDLK_0 && _sdlKeycode <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (_sdlKeycode - SDLK_0));
    if (_sdlKeycode >= SDLK_F1 && _sdlKeycode <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (_sdlKeycode - SDLK_F1));
    switch (_sdlKeycode)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    // Keypad Enter and Return cannot be told apart afterwards.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return std::nullopt;
    }
}

} // namespace engine
