/*
 * Turns a label's string into styled runs, picks a font size, breaks the runs into lines and
 * answers questions about the result. runs() and Cached() each keep their last result beside a
 * copy of the inputs it came from, and redo the work when an input differs. Layout,
 * resolvedFontSize and preferredHeight read that shared cache, while preferredWidth builds an
 * unwrapped layout on each call. FindLinkAt combines the layout, the line offsets and the runs to
 * map a point back to a link.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace engine
{
namespace
{
ComponentRegistration<Text> registration("Text");
// Absorbs float rounding when a layout is compared with the rectangle, so text that fits exactly
// is not rejected.
constexpr float Slack = 1e-3f;
} // namespace

void Text::SetText(std::string _text)
{
    content = std::move(_text);
}

const std::vector<TextRun>& Text::runs() const
{
    // Inputs are compared by value because richText is a public field and Reflect exposes content
    // directly, so a change need not pass through SetText.
    if (!parsedValid || parsedRich != richText || parsedFrom != content)
    {
        if (richText)
            parsed = RichText::Parse(content);
        else
        {
            parsed.clear();
            if (!content.empty())
            {
                parsed.emplace_back();
                parsed.back().text = content;
            }
        }
        parsedFrom = content;
        parsedRich = richText;
        parsedValid = true;
    }
    return parsed;
}

std::string Text::plainText() const
{
    std::string out;
    for (const TextRun& r : runs())
        out += r.text;
    return out;
}

float Text::WrapWidth() const
{
    if (!wrapping)
        return 0.0f;
    RectTransform* rt = rectTransform();
    // A rectangle of no width would break after every character; treat it as not wrapping.
    float w = rt ? rt->rect().width : 0.0f;
    return w > 0.0f ? w : 0.0f;
}

// Returns a reference to the one cache member, so a later call after a change overwrites what an
// earlier caller still holds.
const Text::LayoutCache& Text::Cached() const
{
    RectTransform* rt = rectTransform();
    Vector2 size = rt ? rt->rect().size() : Vector2{};
    LayoutCache& c = cache;
    if (!c.valid || c.text != content || c.rich != richText || c.wrap != wrapping || c.autoSize != autoSize ||
        c.fontSize != fontSize || c.fontSizeMin != fontSizeMin || c.fontSizeMax != fontSizeMax ||
        c.rectSize != size || c.measure != TextLayout::Revision())
    {
        c.text = content;
        c.rich = richText;
        c.wrap = wrapping;
        c.autoSize = autoSize;
        c.fontSize = fontSize;
        c.fontSizeMin = fontSizeMin;
        c.fontSizeMax = fontSizeMax;
        c.rectSize = size;
        c.measure = TextLayout::Revision();
        // The size must be settled before the final Build, which uses it. FitFontSize makes its
        // own trial layouts and does not call Cached, so there is no recursion.
        c.resolved = FitFontSize();
        c.layout = TextLayout::Build(runs(), c.resolved, WrapWidth());
        c.valid = true;
    }
    return c;
}

float Text::resolvedFontSize() const
{
    return Cached().resolved;
}

float Text::FitFontSize() const
{
    if (!autoSize)
        return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt)
        return fontSize;
    Rect r = rt->rect();
    // The limits may be given in either order and are narrowed to whole sizes. A range such as
    // 18.2 to 18.8 holds none (lo 19, hi 18), so the larger limit is returned unchanged.
    int lo = static_cast<int>(std::ceil(std::min(fontSizeMin, fontSizeMax)));
    int hi = static_cast<int>(std::floor(std::max(fontSizeMin, fontSizeMax)));
    if (hi < lo)
        return std::max(fontSizeMin, fontSizeMax);
    float wrapWidth = WrapWidth();
    auto fits = [&](int _size)
    {
        TextLayoutResult l = TextLayout::Build(runs(), static_cast<float>(_size), wrapWidth);
        return l.height <= r.height + Slack && l.width <= r.width + Slack;
    };
    // When even the smallest size overflows it is used anyway, and it makes lo a known fit for the
    // search below.
    if (!fits(lo))
        return static_cast<float>(lo);
    while (lo < hi)
    {
        // Rounding up keeps the search moving: with lo 18 and hi 19, mid is 19, whereas rounding
        // down would give 18 and repeat for ever. The search relies on smaller sizes fitting
        // whenever a larger one does.
        int mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return static_cast<float>(lo);
}

float Text::preferredWidth() const
{
    return TextLayout::Build(runs(), resolvedFontSize(), 0.0f).width;
}

float Text::preferredHeight() const
{
    return Cached().layout.height;
}

const TextLayoutResult& Text::Layout() const
{
    return Cached().layout;
}

std::vector<Vector2> Text::LineOffsets(const TextLayoutResult& _layout, const Rect& _rect) const
{
    std::vector<Vector2> out;
    LineOffsets(_layout, _rect, out);
    return out;
}

void Text::LineOffsets(const TextLayoutResult& _layout, const Rect& _rect, std::vector<Vector2>& _out) const
{
    _out.clear();
    _out.reserve(_layout.lines.size());
    float h = HorizontalFraction(alignment);
    float v = VerticalFraction(alignment);
    // The spare height is not held at zero. Text 30 tall in a rectangle 20 tall, aligned to the
    // middle, starts at -5 and sticks out equally above and below.
    float top = (_rect.height - _layout.height) * v;
    for (const auto& line : _layout.lines)
    {
        _out.push_back({(_rect.width - line.width) * h, top});
        top += line.height;
    }
}

std::string Text::FindLinkAt(Vector2 _point) const
{
    RectTransform* rt = rectTransform();
    if (!rt || !gameObject()->activeInHierarchy() || !rt->ContainsWorldPoint(_point))
        return {};
    Vector3 local = rt->InverseTransformPoint({_point.x, _point.y, rt->position().z});
    Rect r = rt->rect();
    const TextLayoutResult& layout = Layout();
    std::vector<Vector2> offsets = LineOffsets(layout, r);
    const auto& styled = runs();
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
    {
        const auto& line = layout.lines[i];
        // Offsets run down from the top while local y runs up, hence the subtraction. With yMax
        // 50, an offset of 10 and a line height of 12, the line covers y from 50 - 10 = 40 down to
        // 28.
        float top = r.yMax() - offsets[i].y;
        if (local.y > top || local.y < top - line.height)
            continue;
        for (const auto& piece : line.pieces)
        {
            float left = r.x + offsets[i].x + piece.x;
            // The first piece hit decides the answer, even if its link is empty. The run index is
            // checked against the run list before it is used.
            if (local.x >= left && local.x <= left + piece.width && piece.run < styled.size())
                return styled[piece.run].link;
        }
    }
    return {};
}

void Text::Reflect(Fields& _fields)
{
    Graphic::Reflect(_fields);
    _fields.Field("text", content);
    _fields.Field("fontSize", fontSize);
    _fields.Field("alignment", alignment);
    _fields.Field("wrapping", wrapping);
    _fields.Field("richText", richText);
    _fields.Field("autoSize", autoSize);
    _fields.Field("fontSizeMin", fontSizeMin);
    _fields.Field("fontSizeMax", fontSizeMax);
}

} // namespace engine
