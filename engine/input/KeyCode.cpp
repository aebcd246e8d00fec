/*
 * Turns KeyCode values into text and text back into KeyCode values. Both directions share one
 * table in which a name's position is its enumerator's number: going to text is an index, coming
 * from text is a case-insensitive scan, with a few spellings the table lacks handled before it.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine
{
namespace
{
// The order must match the enum, since positions are cast to KeyCode. Too many names fail to
// compile; too few would leave empty ones at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> names = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Backspace",   "Tab",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12"};

bool EqualsIgnoreCase(std::string_view _a, std::string_view _b)
{
    if (_a.size() != _b.size())
        return false;
    for (std::size_t i = 0; i < _a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(_a[i])) !=
            std::tolower(static_cast<unsigned char>(_b[i])))
            return false;
    return true;
}
} // namespace

std::string_view KeyCodeName(KeyCode _key)
{
    auto i = static_cast<std::size_t>(_key);
    return i < names.size() ? names[i] : names[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view _name)
{
    // The table spells digits "Alpha7", so a lone "7" is computed instead: '7' - '0' is 7, and
    // Alpha0 + 7 is Alpha7 as long as the ten values stay consecutive.
    if (_name.size() == 1 && std::isdigit(static_cast<unsigned char>(_name[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (_name[0] - '0'));
    if (EqualsIgnoreCase(_name, "Back"))
        return KeyCode::Escape;
    if (EqualsIgnoreCase(_name, "Enter"))
        return KeyCode::Return;
    // Starts past "None", so that text gives no key rather than KeyCode::None.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (EqualsIgnoreCase(_name, names[i]))
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

} // namespace engine
