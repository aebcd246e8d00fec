#pragma once
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

// Filled shapes for the software-friendly SDL renderer, in window pixels (origin top left, y down).
class SdlPainter
{
public:
    explicit SdlPainter(SDL_Renderer* _renderer) : renderer(_renderer) {}

    // A convex polygon, one colour.
    void FillPolygon(std::span<const Vector2> _points, Color _color);
    // A convex polygon with a texture mapped by per-point coordinates (0..1), tinted.
    void FillTexturedPolygon(std::span<const Vector2> _points, std::span<const Vector2> _uvs,
                             SDL_Texture* _texture, Color _tint);
    void FillRoundedRect(float _x, float _y, float _w, float _h, float _radius, Color _color);
    void FillRect(float _x, float _y, float _w, float _h, Color _color);
    void VerticalGradient(float _x, float _y, float _w, float _h, Color _top, Color _bottom);
    void FillCircle(Vector2 _centre, float _radius, Color _color);

private:
    SDL_Renderer* renderer;
};

} // namespace engine
