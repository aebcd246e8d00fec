/*
 * Turns tagged text into a list of styled runs in one pass from left to right. Plain characters
 * gather in a pending buffer, while stacks and counters hold the style in force. A tag that
 * changes the style first flushes the buffer, so earlier text keeps the style it was read under. A
 * refused tag changes nothing, and its '<' becomes an ordinary character. Stripping tags uses the
 * same parse and joins the texts of the runs.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace engine
{
namespace
{
struct Attribute
{
    std::string key; // lower case
    std::string value;
    bool hasValue = false;
};

std::string Lower(std::string_view _s)
{
    std::string out(_s);
    // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast through unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "sprite name=\"Coin\"" -> {sprite}, {name, Coin}; false on an unterminated quote.
bool ParseAttributes(std::string_view _tag, std::vector<Attribute>& _out)
{
    std::size_t i = 0;
    while (i < _tag.size())
    {
        while (i < _tag.size() && _tag[i] == ' ')
            ++i;
        if (i >= _tag.size())
            break;
        std::size_t keyStart = i;
        while (i < _tag.size() && _tag[i] != '=' && _tag[i] != ' ')
            ++i;
        Attribute a;
        a.key = Lower(_tag.substr(keyStart, i - keyStart));
        if (i < _tag.size() && _tag[i] == '=')
        {
            ++i;
            a.hasValue = true;
            if (i < _tag.size() && (_tag[i] == '"' || _tag[i] == '\''))
            {
                char quote = _tag[i++];
                std::size_t end = _tag.find(quote, i);
                if (end == std::string_view::npos)
                    return false;
                a.value = std::string(_tag.substr(i, end - i));
                i = end + 1;
            }
            else
            {
                std::size_t start = i;
                while (i < _tag.size() && _tag[i] != ' ')
                    ++i;
                a.value = std::string(_tag.substr(start, i - start));
            }
        }
        // The key is empty when '=' comes after a space: "size = 30" yields size without a value,
        // then a part starting at '=', and the whole tag is refused.
        if (a.key.empty())
            return false;
        _out.push_back(std::move(a));
    }
    return !_out.empty();
}

// Succeeds only when the number uses up the whole string, so "30x" is refused. from_chars takes no
// leading '+', so ParseSize has to strip the sign first.
bool ParseNumber(std::string_view _s, float& _value)
{
    if (_s.empty())
        return false;
    auto [ptr, ec] = std::from_chars(_s.data(), _s.data() + _s.size(), _value);
    return ec == std::errc{} && ptr == _s.data() + _s.size();
}

// <size=...>: "60%", "1.5em", "30", "30px", "+10", "-4".
bool ParseSize(std::string_view _v, float& _scale, float& _offset)
{
    // The result is a pair of scale and offset: "60%" gives 0.6 and 0, "30" gives 0 and 30, "+10"
    // gives 1 and 10, "+50%" gives 1.5 and 0.
    int sign = 0;
    if (!_v.empty() && (_v[0] == '+' || _v[0] == '-'))
    {
        sign = _v[0] == '+' ? 1 : -1;
        _v.remove_prefix(1);
    }
    enum class Unit
    {
        Units,
        Percent,
        Em
    } unit = Unit::Units;
    if (_v.ends_with("%"))
    {
        unit = Unit::Percent;
        _v.remove_suffix(1);
    }
    else if (_v.ends_with("em"))
    {
        unit = Unit::Em;
        _v.remove_suffix(2);
    }
    else if (_v.ends_with("px"))
        _v.remove_suffix(2);
    float n = 0.0f;
    if (!ParseNumber(_v, n) || n < 0.0f)
        return false;
    float fraction = unit == Unit::Percent ? n / 100.0f : n;
    if (sign != 0)
    {
        _scale = unit == Unit::Units ? 1.0f : 1.0f + static_cast<float>(sign) * fraction;
        _offset = unit == Unit::Units ? static_cast<float>(sign) * n : 0.0f;
    }
    else if (unit == Unit::Units)
    {
        _scale = 0.0f;
        _offset = n;
    }
    else
    {
        _scale = fraction;
        _offset = 0.0f;
    }
    return true;
}

class Parser
{
public:
    std::vector<TextRun> Run(std::string_view _text)
    {
        std::size_t i = 0;
        while (i < _text.size())
        {
            if (_text[i] == '<')
            {
                std::size_t close = _text.find('>', i + 1);
                // A '<' inside the tag means the first one was plain text.
                std::size_t nextOpen = _text.find('<', i + 1);
                // Tag comes last because it changes the style and must run only on a properly
                // bounded tag. In "a < b <b>c" the first '<' meets another '<' before any '>', so
                // it is kept as text and the scan goes on right behind it.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || nextOpen > close) &&
                    Tag(_text.substr(i + 1, close - i - 1)))
                {
                    i = close + 1;
                    continue;
                }
            }
            pending.push_back(_text[i]);
            ++i;
        }
        // Text after the last tag is still pending here; a style left open simply runs to the end.
        Flush();
        return std::move(runs);
    }

private:
    TextRun Styled() const
    {
        TextRun r;
        if (!colors.empty())
            r.color = colors.back();
        if (!sizes.empty())
        {
            r.sizeScale = sizes.back().first;
            r.sizeOffset = sizes.back().second;
        }
        if (!links.empty())
            r.link = links.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        return r;
    }

    // Ends the current run. It must be called before a style change, since the pending text takes
    // the style in force now.
    void Flush()
    {
        if (pending.empty())
            return;
        TextRun r = Styled();
        if (!runs.empty() && runs.back().sprite.empty())
        {
            TextRun& last = runs.back();
            // With the text made equal, the comparison no longer depends on it. Text split by a
            // tag that changed nothing is joined again: "a</b>b" gives one run "ab".
            TextRun probe = r;
            probe.text = last.text;
            if (probe == last)
            {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        r.text = std::move(pending);
        pending.clear();
        runs.push_back(std::move(r));
    }

    // Returns true when the tag was understood and must vanish from the text. Each refusal happens
    // before Flush, so a false return leaves the state as it was.
    bool Tag(std::string_view _tag)
    {
        if (_tag.empty())
            return false;
        if (_tag[0] == '/')
            return Closing(Lower(_tag.substr(1)));
        if (_tag[0] == '#')
        {
            auto c = Color::TryParseHtml(_tag);
            if (!c)
                return false;
            Flush();
            colors.push_back(*c);
            return true;
        }
        std::vector<Attribute> attrs;
        if (!ParseAttributes(_tag, attrs))
            return false;
        const Attribute& head = attrs.front();
        if (!head.hasValue && attrs.size() == 1)
        {
            // A line break is a character, not a style, so it joins the pending text without a
            // flush.
            if (head.key == "br")
            {
                pending.push_back('\n');
                return true;
            }
            if (head.key == "b" || head.key == "i" || head.key == "u" || head.key == "s")
            {
                Flush();
                if (head.key == "b")
                    ++bold;
                if (head.key == "i")
                    ++italic;
                return true;
            }
        }
        if (head.key == "color" && head.hasValue)
        {
            auto c = Color::TryParseHtml(head.value);
            if (!c)
                return false;
            Flush();
            colors.push_back(*c);
            return true;
        }
        if (head.key == "size" && head.hasValue)
        {
            float scale = 1.0f, offset = 0.0f;
            if (!ParseSize(head.value, scale, offset))
                return false;
            Flush();
            sizes.emplace_back(scale, offset);
            return true;
        }
        if (head.key == "link" && head.hasValue)
        {
            Flush();
            links.push_back(head.value);
            return true;
        }
        if (head.key == "sprite")
        {
            // The short form puts the name in the head; a non-empty or empty name attribute
            // overrides it, the last one if there are several.
            std::string name = head.value;
            for (const Attribute& a : attrs)
                if (a.key == "name" && a.hasValue)
                    name = a.value;
            if (name.empty())
                return false;
            Flush();
            TextRun r = Styled();
            r.sprite = std::move(name);
            // Inline sprites keep their own colours; only a fade (the alpha) reaches them.
            r.color = Color{1, 1, 1, colors.empty() ? 1.0f : colors.back().a};
            runs.push_back(std::move(r));
            return true;
        }
        return false;
    }

    bool Closing(const std::string& _name)
    {
        // Flushes before popping so the enclosed text keeps its style. Each kind has its own
        // stack, so overlapping tags still work: after color, size, /color only the size remains.
        auto pop = [this](auto& _stack)
        {
            Flush();
            if (!_stack.empty())
                _stack.pop_back();
            return true;
        };
        if (_name == "color")
            return pop(colors);
        if (_name == "size")
            return pop(sizes);
        if (_name == "link")
            return pop(links);
        if (_name == "b" || _name == "i")
        {
            Flush();
            int& depth = _name == "b" ? bold : italic;
            if (depth > 0)
                --depth;
            return true;
        }
        // Any other name is refused and the closing tag stays visible as text.
        return _name == "u" || _name == "s";
    }

    std::vector<TextRun> runs;
    std::string pending;
    std::vector<Color> colors;
    std::vector<std::pair<float, float>> sizes;
    std::vector<std::string> links;
    // Counters rather than flags, so in nested bold the inner closing tag leaves the outer one in
    // force.
    int bold = 0;
    int italic = 0;
};
} // namespace

std::vector<TextRun> RichText::Parse(std::string_view _text)
{
    return Parser().Run(_text);
}

// Line breaks from br come out as newline characters, and tags that Parse refuses stay in the
// result.
std::string RichText::StripTags(std::string_view _text)
{
    std::string out;
    for (const TextRun& r : Parse(_text))
        out += r.text;
    return out;
}

} // namespace engine
