#pragma once
#include <string>
#include <string_view>

namespace engine
{

// Web-request escaping of text for a link (application/x-www-form-urlencoded): letters, digits and
// "-_.*" stay, a space becomes "+", every other byte of the UTF-8 text becomes "%XX" in upper case.
class UrlEncoding
{
public:
    static std::string Escape(std::string_view _text);
};

} // namespace engine
