#pragma once
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"

#include "engine/core/Rect.h"

struct SDL_Renderer;

namespace engine
{

class Canvas;
class GameObject;
class Image;
class SdlSpriteCache;
class SdlTextCache;
class Text;

// Draws every root canvas over the world, bottom canvas first, each in its hierarchy order (children
// after their parent, later siblings on top). Images are their sprite from data/Sprites when there is
// one, else a rounded rectangle of their colour; texts use DejaVu Sans with their rich-text colours.
// Masks clip what lies below them.
class SdlCanvasRenderer
{
public:
    SdlCanvasRenderer(SDL_Renderer* _renderer, SdlTextCache& _text, SdlSpriteCache& _sprites);

    void Draw(int _width, int _height);
    // Graphics drawn in the last frame.
    int lastDrawCount() const { return drawCount; }

private:
    void DrawObject(GameObject& _object, std::optional<Rect> _clip);
    void DrawImage(const Image& _image, float _alpha);
    void DrawText(const Text& _text, float _alpha);
    void ApplyClip(const std::optional<Rect>& _clip);

    SDL_Renderer* renderer;
    SdlTextCache& text;
    SdlSpriteCache& sprites;
    int width = 0;
    int height = 0;
    int drawCount = 0;
    // Kept between frames, so drawing makes no allocation.
    std::vector<Canvas*> roots;
    std::vector<Vector2> lineOffsets;
};

} // namespace engine
