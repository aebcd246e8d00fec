/*
 * Breaks styled runs into measured lines. Tokenise cuts the runs into words, spaces and newlines;
 * Build walks those tokens, decides where lines end and passes the pieces to a LineBuilder, which
 * tracks the pen position and closes each line. Widths go through Advance, which uses the
 * installed measure or else a built-in rule. The measure and its revision counter are shared by
 * the whole program, and replacing the measure raises the counter.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <utility>

namespace engine
{
namespace
{
// Keeps rounding in summed widths from wrapping a word that exactly fills the line.
constexpr float Slack = 1e-3f;

TextLayout::Measure& CustomMeasure()
{
    // Created on first use, so it is ready even for a call made during static initialisation. It
    // starts empty, which selects the built-in widths.
    static TextLayout::Measure measure;
    return measure;
}

// Reads the length of a UTF-8 character from its first byte: 0xC3 >> 5 is 0x6, so two bytes. A
// byte that cannot start a character counts as one, so loops stepping by this length still
// advance.
std::size_t CodePointLength(unsigned char _lead)
{
    if (_lead < 0x80)
        return 1;
    if ((_lead >> 5) == 0x6)
        return 2;
    if ((_lead >> 4) == 0xE)
        return 3;
    if ((_lead >> 3) == 0x1E)
        return 4;
    return 1;
}

enum class Kind
{
    Word,
    Space,
    Newline
};

struct Token
{
    std::size_t run;
    Kind kind;
    std::string text;
    std::string sprite;
    float size;
    bool bold;
};

std::vector<Token> Tokenise(const std::vector<TextRun>& _runs, float _fontSize)
{
    std::vector<Token> out;
    for (std::size_t r = 0; r < _runs.size(); ++r)
    {
        const TextRun& run = _runs[r];
        // A negative size offset in a run could push the size below zero, which would give
        // negative widths.
        float size = std::max(0.0f, run.SizeFor(_fontSize));
        if (!run.sprite.empty())
        {
            // A sprite counts as a word, so it sticks to text directly beside it when lines are
            // wrapped.
            out.push_back({r, Kind::Word, {}, run.sprite, size, run.bold});
            continue;
        }
        const std::string& t = run.text;
        std::size_t i = 0;
        while (i < t.size())
        {
            char c = t[i];
            if (c == '\n')
            {
                out.push_back({r, Kind::Newline, {}, {}, size, run.bold});
                ++i;
                continue;
            }
            bool space = c == ' ' || c == '\t';
            std::size_t j = i;
            // Takes the longest stretch of one kind: "a  b" becomes a word, one token of two
            // spaces, and a word.
            while (j < t.size() && t[j] != '\n' && ((t[j] == ' ' || t[j] == '\t') == space))
                ++j;
            out.push_back({r, space ? Kind::Space : Kind::Word, t.substr(i, j - i), {}, size, run.bold});
            i = j;
        }
    }
    return out;
}

float TokenWidth(const Token& _t)
{
    return _t.sprite.empty() ? TextLayout::Advance(_t.text, _t.size, _t.bold) : _t.size;
}

class LineBuilder
{
public:
    LineBuilder(TextLayoutResult& _out, float _fontSize) : out(_out), fontSize(_fontSize)
    {
        out.lines.emplace_back();
    }

    void Place(const Token& _t, std::string _text, float _width, bool _ink)
    {
        auto& pieces = out.lines.back().pieces;
        // Neighbouring text of the same run on the same line grows one piece, which keeps its
        // starting x. Sprites stay separate pieces.
        if (!pieces.empty() && pieces.back().run == _t.run && pieces.back().sprite.empty() &&
            _t.sprite.empty())
        {
            pieces.back().text += _text;
            pieces.back().width += _width;
        }
        else
            pieces.push_back({_t.run, std::move(_text), _t.sprite, x, _width, _t.size});
        x += _width;
        // Spaces move the pen but not the ink end, so trailing spaces do not count in the line's
        // width and cannot upset right or centre alignment.
        if (_ink)
            inkEnd = x;
    }

    void NewLine(bool _wrapped)
    {
        // The current line must be measured before the new one is added, since Finish works on the
        // last line and needs its inkEnd.
        Finish();
        out.lines.emplace_back();
        x = 0.0f;
        inkEnd = 0.0f;
        wrapped = _wrapped;
    }

    void Finish()
    {
        auto& line = out.lines.back();
        line.width = inkEnd;
        float tallest = 0.0f;
        for (const auto& p : line.pieces)
            tallest = std::max(tallest, p.size);
        // A blank line has no pieces to measure and takes the base font size: at size 36 it is
        // 43.2 tall.
        line.height = (line.pieces.empty() ? fontSize : tallest) * TextLayout::LineHeightFactor;
    }

    float x = 0.0f;
    bool wrapped = false;

private:
    TextLayoutResult& out;
    float fontSize;
    float inkEnd = 0.0f;
};

unsigned& MeasureRevision()
{
    static unsigned revision = 0;
    return revision;
}
} // namespace

void TextLayout::SetMeasure(Measure _measure)
{
    CustomMeasure() = std::move(_measure);
    ++MeasureRevision();
}

void TextLayout::ResetMeasure()
{
    CustomMeasure() = nullptr;
    ++MeasureRevision();
}

unsigned TextLayout::Revision()
{
    return MeasureRevision();
}

float TextLayout::Advance(std::string_view _text, float _size, bool _bold)
{
    if (const auto& m = CustomMeasure())
        return m(_text, _size, _bold);
    std::size_t count = 0;
    // Characters are counted rather than bytes. A sequence cut short at the end may step past the
    // size, which simply ends the loop.
    for (std::size_t i = 0; i < _text.size(); i += CodePointLength(static_cast<unsigned char>(_text[i])))
        ++count;
    return static_cast<float>(count) * _size * 0.5f;
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& _runs, float _fontSize, float _maxWidth)
{
    TextLayoutResult out;
    out.fontSize = _fontSize;
    std::vector<Token> tokens = Tokenise(_runs, _fontSize);
    // No tokens means no lines and zero height, whereas a lone newline yields two blank lines.
    if (tokens.empty())
        return out;
    const bool wrap = _maxWidth > 0.0f;
    LineBuilder lines(out, _fontSize);

    for (std::size_t i = 0; i < tokens.size();)
    {
        const Token& t = tokens[i];
        if (t.kind == Kind::Newline)
        {
            lines.NewLine(false);
            ++i;
            continue;
        }
        // A space does not start a new line even when it passes the limit; the next word does.
        if (t.kind == Kind::Space)
        {
            // A line that wrapped does not start with the space it wrapped at.
            if (!(lines.wrapped && lines.x == 0.0f))
                lines.Place(t, t.text, TokenWidth(t), false);
            ++i;
            continue;
        }
        // A word may span runs ("2<size=60%>ND"); it wraps as one.
        std::size_t end = i;
        float width = 0.0f;
        while (end < tokens.size() && tokens[end].kind == Kind::Word)
            width += TokenWidth(tokens[end++]);
        // Checking x avoids leaving an empty line behind when a word at the very start is too
        // wide.
        if (wrap && lines.x > 0.0f && lines.x + width > _maxWidth + Slack)
            lines.NewLine(true);
        for (std::size_t k = i; k < end; ++k)
        {
            const Token& w = tokens[k];
            // The width tested is that of the whole word across its runs. If it is too wide, its
            // text is broken by character, but a sprite cannot be split and moves to a new line
            // whole.
            if (!wrap || width <= _maxWidth + Slack || !w.sprite.empty())
            {
                if (wrap && !w.sprite.empty() && lines.x > 0.0f &&
                    lines.x + TokenWidth(w) > _maxWidth + Slack)
                    lines.NewLine(true);
                lines.Place(w, w.text, TokenWidth(w), true);
                continue;
            }
            for (std::size_t c = 0; c < w.text.size();)
            {
                std::size_t len = CodePointLength(static_cast<unsigned char>(w.text[c]));
                std::string glyph = w.text.substr(c, len);
                float gw = Advance(glyph, w.size, w.bold);
                // With a limit of 10 and characters 5 wide, "abcde" becomes "ab", "cd", "e". A
                // character wider than the limit is still placed at the start of a line, so the
                // loop ends.
                if (lines.x > 0.0f && lines.x + gw > _maxWidth + Slack)
                    lines.NewLine(true);
                lines.Place(w, std::move(glyph), gw, true);
                c += len;
            }
        }
        i = end;
    }
    // The last line is not followed by NewLine, so it must be closed here before the totals are
    // taken.
    lines.Finish();
    for (const auto& line : out.lines)
    {
        out.width = std::max(out.width, line.width);
        out.height += line.height;
    }
    return out;
}

} // namespace engine
