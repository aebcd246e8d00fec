/*
 * Turns hex text into a colour in two stages: a strict check of the form, then the engine's
 * parser. Failure at either stage gives magenta.
 */
#include "game/Scripts/Utility/ColorX.h"

#include <cctype>
#include <optional>

namespace
{
bool IsHexColourText(std::string_view _text)
{
    if (_text.empty() || _text.front() != '#')
        return false;
    const std::string_view digits = _text.substr(1);
    const std::size_t n = digits.size();
    // For example, "#12345" has five digits and is refused.
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return false;
    // The cast matters because isxdigit is undefined for negative char values.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}
} // namespace

engine::Color ColorX::GetColourFromHexValue(std::string_view _hexValue)
{
    const engine::Color magenta{1.0f, 0.0f, 1.0f, 1.0f};
    if (!IsHexColourText(_hexValue))
        return magenta;
    const std::optional<engine::Color> parsed = engine::Color::TryParseHtml(_hexValue);
    return parsed ? *parsed : magenta;
}
