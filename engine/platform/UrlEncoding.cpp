/*
 * Escapes text for a link one byte at a time, without decoding UTF-8, so a multi-byte character
 * becomes several %XX groups.
 */
#include "engine/platform/UrlEncoding.h"

namespace engine
{

std::string UrlEncoding::Escape(std::string_view _text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte becomes three characters.
    out.reserve(_text.size() * 3);
    for (char ch : _text)
    {
        // Unsigned, so bytes above 0x7F index the table correctly: 0xE9 splits into 14 and 9 and
        // gives "%E9".
        auto c = static_cast<unsigned char>(ch);
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '*';
        if (keep)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

} // namespace engine
