#pragma once
#include <optional>
#include <string_view>

namespace engine
{

// Keys the game can ask about. Escape is also what the device's back button produces.
enum class KeyCode
{
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "Escape", "A", "UpArrow" ...; "None" for values outside the list.
std::string_view KeyCodeName(KeyCode _key);
// Accepts the names above in any case, a single letter or digit ("a", "7"), and "Back" or "Enter".
std::optional<KeyCode> KeyCodeFromName(std::string_view _name);

} // namespace engine
