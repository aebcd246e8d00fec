/*
 * A plain value type of two floats that starts at zero, with compound assignments built on the
 * operators that return new vectors.
 */
#pragma once
#include <cmath>

namespace engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float _x, float _y) : x(_x), y(_y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared: (3, 4) gives 25 here and 5 from
    // magnitude.
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const
    {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector, which avoids dividing by zero.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 _a, Vector2 _b) { return (_a - _b).magnitude(); }
    static float Dot(Vector2 _a, Vector2 _b) { return _a.x * _b.x + _a.y * _b.y; }
    static Vector2 Lerp(Vector2 _a, Vector2 _b, float _t)
    {
        // Clamped to the ends: from (0, 0) to (10, 0), 0.25 gives (2.5, 0) and 2 gives (10, 0).
        _t = _t < 0 ? 0 : (_t > 1 ? 1 : _t);
        return {_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t};
    }
    static Vector2 Scale(Vector2 _a, Vector2 _b) { return {_a.x * _b.x, _a.y * _b.y}; }

    constexpr Vector2 operator+(Vector2 _o) const { return {x + _o.x, y + _o.y}; }
    constexpr Vector2 operator-(Vector2 _o) const { return {x - _o.x, y - _o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float _s) const { return {x * _s, y * _s}; }
    constexpr Vector2 operator/(float _s) const { return {x / _s, y / _s}; }
    Vector2& operator+=(Vector2 _o) { return *this = *this + _o; }
    Vector2& operator-=(Vector2 _o) { return *this = *this - _o; }
    Vector2& operator*=(float _s) { return *this = *this * _s; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
};

// Lets the scalar stand on the left as well.
inline constexpr Vector2 operator*(float _s, Vector2 _v)
{
    return _v * _s;
}

} // namespace engine
