#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayoutResult.h"
#include "engine/ui/TextRun.h"

namespace engine
{

// Breaks runs of text into lines. Widths come from a measure the backend may replace with its font's;
// the built-in one is deterministic so headless sizes are the same on every machine: each character
// advances half its size, an inline sprite its whole size, and a line is 1.2 times the largest size on
// it tall (so a plain text is lines x font size x 1.2 tall).
class TextLayout
{
public:
    static constexpr float LineHeightFactor = 1.2f;

    using Measure = std::function<float(std::string_view _text, float _size, bool _bold)>;
    static void SetMeasure(Measure _measure);
    static void ResetMeasure();
    // Changes whenever the measure is replaced, so cached layouts know to redo themselves.
    static unsigned Revision();
    static float Advance(std::string_view _text, float _size, bool _bold);

    // _maxWidth of 0 or less: no wrapping. Words wrap at spaces; a word wider than the line is broken
    // between characters.
    static TextLayoutResult Build(const std::vector<TextRun>& _runs, float _fontSize, float _maxWidth);
};

} // namespace engine
