#pragma once
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayoutResult.h"
#include "engine/ui/TextRun.h"

namespace engine
{

// A label. The string keeps its rich-text tags as written (so tests read what the game wrote); the
// parsed runs, the line breaks and the preferred size are worked out from it on demand. With autoSize
// the largest whole font size between fontSizeMin and fontSizeMax that fits the rectangle is used.
class Text : public Graphic
{
public:
    const std::string& text() const { return content; }
    void SetText(std::string _text);

    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;
    bool richText = true;
    bool autoSize = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    // The glow colour of the text's font material; the renderer may honour it.
    Color glowColor = Color::clear();

    // The text as styled runs (one plain run when rich text is off).
    const std::vector<TextRun>& runs() const;
    // The visible characters, tags removed.
    std::string plainText() const;
    // The font size in use: fontSize, or the best fit with autoSize.
    float resolvedFontSize() const;
    // Width of the longest line without wrapping, and height with wrapping at the current width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Lines at the resolved size, broken to the rectangle's width when wrapping. Kept until the text,
    // its settings or its rectangle's size change.
    const TextLayoutResult& Layout() const;
    // Where each line's pieces start, in the rectangle's local space, given the alignment: the top-left
    // corner of piece j of line i is (rect.x + lineOffsets[i].x + piece.x, rect.yMax - lineOffsets[i].y).
    std::vector<Vector2> LineOffsets(const TextLayoutResult& _layout, const Rect& _rect) const;
    // The same into a buffer the caller keeps, so drawing every frame makes no new one.
    void LineOffsets(const TextLayoutResult& _layout, const Rect& _rect, std::vector<Vector2>& _out) const;
    // The id of the link under a world (screen) point; empty when there is none.
    std::string FindLinkAt(Vector2 _point) const;

    void Reflect(Fields& _fields) override;

private:
    struct LayoutCache
    {
        bool valid = false;
        std::string text;
        bool rich = true;
        bool wrap = true;
        bool autoSize = false;
        float fontSize = 0.0f;
        float fontSizeMin = 0.0f;
        float fontSizeMax = 0.0f;
        Vector2 rectSize;
        unsigned measure = 0;
        float resolved = 0.0f;
        TextLayoutResult layout;
    };

    float WrapWidth() const;
    float FitFontSize() const;
    const LayoutCache& Cached() const;

    std::string content;
    mutable std::vector<TextRun> parsed;
    mutable std::string parsedFrom;
    mutable bool parsedRich = true;
    mutable bool parsedValid = false;
    mutable LayoutCache cache;
};

} // namespace engine
