#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine
{

// Lines of text broken to a width, in units of the text's rectangle; y runs down from the first line.
struct TextLayoutResult
{
    struct Piece
    {
        // Index into the runs the layout was built from.
        std::size_t run = 0;
        std::string text;
        std::string sprite;
        float x = 0.0f;
        float width = 0.0f;
        float size = 0.0f;
    };
    struct Line
    {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };

    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    float fontSize = 0.0f;
};

} // namespace engine
