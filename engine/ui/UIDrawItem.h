#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"

namespace engine
{

class GameObject;
class Material;

// One thing to draw on a canvas, with everything a renderer needs and nothing of the widget behind it.
// Positions are screen pixels, origin bottom left, y up.
struct UIDrawItem
{
    enum class Kind
    {
        Image,
        Text
    };
    // A stretch of one style, or one inline sprite, placed on a line.
    struct TextPiece
    {
        std::string text;
        std::string sprite;
        Color color;
        // Pixels, the canvas scale included.
        float size = 0.0f;
        // The top-left corner of the piece's box.
        Vector2 position;
        float width = 0.0f;
        bool bold = false;
        bool italic = false;
    };

    Kind kind = Kind::Image;
    const GameObject* object = nullptr;
    // Bottom-left, top-left, top-right, bottom-right (rotation included).
    std::array<Vector3, 4> corners{};
    Rect bounds;
    // The graphic's colour times its canvas groups' alpha and its control's tint.
    Color color;
    // Set when a rect mask above the item cuts it to clip.
    bool clipped = false;
    Rect clip;
    // What the graphic asks to be drawn with (its stencil test among it); the renderer may honour it.
    const Material* material = nullptr;

    // Images.
    std::string sprite;
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Texts.
    std::vector<TextPiece> pieces;
    Color glowColor = Color::clear();
};

} // namespace engine
