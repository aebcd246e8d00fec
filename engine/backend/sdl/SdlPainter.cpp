#include "engine/backend/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine
{
namespace
{
SDL_Color ToSdl(Color _c)
{
    auto byte = [](float _v) { return static_cast<Uint8>(std::clamp(_v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return SDL_Color{byte(_c.r), byte(_c.g), byte(_c.b), byte(_c.a)};
}

// Polygons up to this many points are drawn from buffers on the stack, so drawing makes no
// allocation; larger ones (none the game draws) fall back to the heap.
constexpr std::size_t StackPoints = 64;

void Fan(SDL_Renderer* _renderer, const SDL_Vertex* _verts, std::size_t _count, SDL_Texture* _texture)
{
    if (_count < 3)
        return;
    // Opaque shapes skip blending, which software drawing does pixel by pixel.
    bool opaque = !_texture;
    for (std::size_t i = 0; i < _count; ++i)
        opaque = opaque && _verts[i].color.a == 255;
    SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const std::size_t indexCount = (_count - 2) * 3;
    int stackIndices[(StackPoints - 2) * 3];
    std::vector<int> heapIndices;
    int* indices = stackIndices;
    if (_count > StackPoints)
    {
        heapIndices.resize(indexCount);
        indices = heapIndices.data();
    }
    for (std::size_t i = 1, k = 0; i + 1 < _count; ++i)
    {
        indices[k++] = 0;
        indices[k++] = static_cast<int>(i);
        indices[k++] = static_cast<int>(i + 1);
    }
    SDL_RenderGeometry(_renderer, _texture, _verts, static_cast<int>(_count), indices,
                       static_cast<int>(indexCount));
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void FanOf(SDL_Renderer* _renderer, std::span<const Vector2> _points, std::span<const Vector2> _uvs,
           SDL_Color _c, SDL_Texture* _texture)
{
    SDL_Vertex stackVerts[StackPoints];
    std::vector<SDL_Vertex> heapVerts;
    SDL_Vertex* verts = stackVerts;
    if (_points.size() > StackPoints)
    {
        heapVerts.resize(_points.size());
        verts = heapVerts.data();
    }
    for (std::size_t i = 0; i < _points.size(); ++i)
    {
        Vector2 uv = i < _uvs.size() ? _uvs[i] : Vector2{};
        verts[i] = SDL_Vertex{{_points[i].x, _points[i].y}, _c, {uv.x, uv.y}};
    }
    Fan(_renderer, verts, _points.size(), _texture);
}
} // namespace

void SdlPainter::FillPolygon(std::span<const Vector2> _points, Color _color)
{
    FanOf(renderer, _points, {}, ToSdl(_color), nullptr);
}

void SdlPainter::FillTexturedPolygon(std::span<const Vector2> _points, std::span<const Vector2> _uvs,
                                     SDL_Texture* _texture, Color _tint)
{
    FanOf(renderer, _points, _uvs, ToSdl(_tint), _texture);
}

void SdlPainter::FillRect(float _x, float _y, float _w, float _h, Color _color)
{
    SDL_Color c = ToSdl(_color);
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{_x, _y, _w, _h};
    SDL_RenderFillRectF(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlPainter::VerticalGradient(float _x, float _y, float _w, float _h, Color _top, Color _bottom)
{
    // Bands of plain colour: far cheaper than shaded triangles in software, and smooth enough.
    constexpr int bands = 32;
    for (int i = 0; i < bands; ++i)
    {
        float y0 = _y + _h * i / bands, y1 = _y + _h * (i + 1) / bands;
        FillRect(_x, std::floor(y0), _w, std::ceil(y1) - std::floor(y0),
                 Color::Lerp(_top, _bottom, (i + 0.5f) / bands));
    }
}

void SdlPainter::FillRoundedRect(float _x, float _y, float _w, float _h, float _radius, Color _color)
{
    // Whole pixels, so the pieces below meet without seams.
    float x1 = std::round(_x + _w), y1 = std::round(_y + _h);
    _x = std::round(_x);
    _y = std::round(_y);
    _w = x1 - _x;
    _h = y1 - _y;
    float r = std::round(std::clamp(_radius, 0.0f, std::min(_w, _h) * 0.5f));
    if (r < 0.5f)
    {
        FillRect(_x, _y, _w, _h, _color);
        return;
    }
    // Plain rectangles for the body and a small fan per corner: software drawing scans each triangle's
    // bounding box, so one fan over the whole shape would cost many times its area.
    FillRect(_x + r, _y, _w - 2 * r, _h, _color);
    FillRect(_x, _y + r, r, _h - 2 * r, _color);
    FillRect(_x + _w - r, _y + r, r, _h - 2 * r, _color);
    constexpr int steps = 6;
    const Vector2 centres[4] = {
        {_x + _w - r, _y + r}, {_x + _w - r, _y + _h - r}, {_x + r, _y + _h - r}, {_x + r, _y + r}};
    Vector2 corner[steps + 2];
    for (int c = 0; c < 4; ++c)
    {
        corner[0] = centres[c];
        for (int i = 0; i <= steps; ++i)
        {
            float a = (-90.0f + 90.0f * c + 90.0f * i / steps) * 3.14159265f / 180.0f;
            corner[i + 1] = {centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)};
        }
        FillPolygon(corner, _color);
    }
}

void SdlPainter::FillCircle(Vector2 _centre, float _radius, Color _color)
{
    int steps = std::clamp(static_cast<int>(_radius), 6, 24);
    Vector2 outline[24];
    for (int i = 0; i < steps; ++i)
    {
        float a = 2.0f * 3.14159265f * i / steps;
        outline[i] = {_centre.x + _radius * std::cos(a), _centre.y + _radius * std::sin(a)};
    }
    FillPolygon(std::span<const Vector2>(outline, static_cast<std::size_t>(steps)), _color);
}

} // namespace engine
