/*
 * Stores a corner and a size and works out the far edges from them on each call, so moving x or y
 * moves the whole rectangle.
 */
#pragma once
#include "engine/core/Vector2.h"

namespace engine
{

// An axis-aligned rectangle from its lower-left corner, y up. Contains counts the edges as inside.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float _x, float _y, float _width, float _height)
        : x(_x), y(_y), width(_width), height(_height)
    {
    }
    static constexpr Rect MinMax(Vector2 _min, Vector2 _max)
    {
        // The corners are not sorted: if _max lies below _min the size is negative and Contains
        // finds no point inside.
        return {_min.x, _min.y, _max.x - _min.x, _max.y - _min.y};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    constexpr bool Contains(Vector2 _p) const
    {
        return _p.x >= x && _p.x <= x + width && _p.y >= y && _p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& _o) const
    {
        // Touching counts, in step with Contains: squares from 0 to 10 and from 10 to 20 share the
        // point (10, 10).
        return _o.xMax() >= x && _o.x <= xMax() && _o.yMax() >= y && _o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
