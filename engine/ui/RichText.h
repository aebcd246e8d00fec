#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine
{

// The rich-text tags texts may carry:
//   <color=red> <color="#66ff00"> <color=#RRGGBBAA> <#ffba00> ... </color>
//   <size=60%> <size=30> <size=+10> <size=1.5em> ... </size>   (relative to the font size)
//   <sprite name="Coin"> <sprite="Gem">                         (an inline sprite by name)
//   <link="id"> ... </link>   <b> </b>   <i> </i>   <br>
// Anything else between angle brackets, or a tag with a value it cannot read, stays as plain text,
// so a stray '<' never swallows the rest of a label. Closing tags without an opening one are dropped.
class RichText
{
public:
    static std::vector<TextRun> Parse(std::string_view _text);
    // The visible characters only: tags removed, sprites left out.
    static std::string StripTags(std::string_view _text);
};

} // namespace engine
