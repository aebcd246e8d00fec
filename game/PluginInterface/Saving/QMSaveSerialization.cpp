/*
 * Cuts a delimited text into views of its parts, copying no characters, so the text must outlive
 * the result.
 */
#include "game/PluginInterface/Saving/QMSaveSerialization.h"

std::vector<std::string_view> QMSaveSerialization::Split(std::string_view _text, char _delimiter)
{
    std::vector<std::string_view> parts;
    if (_text.empty())
        return parts;
    std::size_t start = 0;
    while (true)
    {
        std::size_t at = _text.find(_delimiter, start);
        // The last part has no delimiter after it: "a,,b" gives "a", "", "b", and "a," gives "a",
        // "".
        if (at == std::string_view::npos)
        {
            parts.push_back(_text.substr(start));
            return parts;
        }
        parts.push_back(_text.substr(start, at - start));
        start = at + 1;
    }
}
