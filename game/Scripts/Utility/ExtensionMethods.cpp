/*
 * Splits text in two ways: into readable words by letter case and digits, and into pieces at a
 * separator character. Both build new strings and leave the input unchanged.
 */
#include "game/Scripts/Utility/ExtensionMethods.h"

namespace
{
bool IsUpper(char _c)
{
    return _c >= 'A' && _c <= 'Z';
}
bool IsDigit(char _c)
{
    return _c >= '0' && _c <= '9';
}
} // namespace

std::string ExtensionMethods::PascalSplit(std::string_view _input)
{
    if (_input.size() < 2)
        return std::string(_input);
    std::string out;
    out.reserve(_input.size() + 8);
    for (std::size_t i = 0; i < _input.size(); ++i)
    {
        const char c = _input[i];
        const bool hasNext = i + 1 < _input.size();
        // A capital starts a word only when a non-capital follows, so "ABCDef" breaks before D and
        // a final capital stays attached.
        if (i > 0 && IsUpper(c) && hasNext && !IsUpper(_input[i + 1]))
            out += ' ';
        out += c;
        // In "Track1Day" this adds the space after k; the capital rule adds the one before D.
        if (!IsUpper(c) && !IsDigit(c) && hasNext && IsDigit(_input[i + 1]))
            out += ' ';
    }
    return out;
}

std::vector<std::string> ExtensionMethods::Split(const std::string& _text, char _separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true)
    {
        const auto end = _text.find(_separator, start);
        parts.push_back(_text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        // A trailing separator puts start at the text's length, where substr is still valid and
        // yields a last empty piece.
        start = end + 1;
    }
}
