/*
 * A value type of three floats for points, directions and scales, with the same operator scheme as
 * Vector2. A Vector2 widens into it with z at 0, while the way back has to be asked for. Lerp and
 * MoveTowards stop at the target, whereas LerpUnclamped can run past it.
 */
#pragma once
#include <cmath>

#include "engine/core/Vector2.h"

namespace engine
{

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float _x, float _y, float _z = 0.0f) : x(_x), y(_y), z(_z) {}
    // Deliberately implicit, so a Vector2 can be passed wherever a Vector3 is expected.
    constexpr Vector3(Vector2 _v) : x(_v.x), y(_v.y), z(0.0f) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const
    {
        float m = magnitude();
        // Lengths up to 1e-5 give the zero vector, so callers can get a result that is not of unit
        // length.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    // Explicit because it drops z.
    explicit operator Vector2() const { return {x, y}; }

    static float Dot(Vector3 _a, Vector3 _b) { return _a.x * _b.x + _a.y * _b.y + _a.z * _b.z; }
    static Vector3 Cross(Vector3 _a, Vector3 _b)
    {
        // Order matters: right cross up gives forward (0, 0, 1), and swapping the two gives (0, 0,
        // -1).
        return {_a.y * _b.z - _a.z * _b.y, _a.z * _b.x - _a.x * _b.z, _a.x * _b.y - _a.y * _b.x};
    }
    static float Distance(Vector3 _a, Vector3 _b) { return (_a - _b).magnitude(); }
    static Vector3 Lerp(Vector3 _a, Vector3 _b, float _t)
    {
        _t = _t < 0 ? 0 : (_t > 1 ? 1 : _t);
        return LerpUnclamped(_a, _b, _t);
    }
    static Vector3 LerpUnclamped(Vector3 _a, Vector3 _b, float _t)
    {
        // A _t of 1.5 between x 0 and x 10 gives 15, and a negative _t goes back behind _a.
        return {_a.x + (_b.x - _a.x) * _t, _a.y + (_b.y - _a.y) * _t, _a.z + (_b.z - _a.z) * _t};
    }
    static Vector3 MoveTowards(Vector3 _current, Vector3 _target, float _maxDelta)
    {
        Vector3 d = _target - _current;
        float m = d.magnitude();
        // Returns the exact target when it is within reach, so repeated calls settle there. The
        // zero test matters for a negative _maxDelta, where the first test fails and d / m would
        // divide by zero.
        if (m <= _maxDelta || m == 0.0f)
            return _target;
        // From the origin towards (10, 0, 0) with a step of 3 this gives (3, 0, 0).
        return _current + d / m * _maxDelta;
    }
    static Vector3 Scale(Vector3 _a, Vector3 _b) { return {_a.x * _b.x, _a.y * _b.y, _a.z * _b.z}; }

    constexpr Vector3 operator+(Vector3 _o) const { return {x + _o.x, y + _o.y, z + _o.z}; }
    constexpr Vector3 operator-(Vector3 _o) const { return {x - _o.x, y - _o.y, z - _o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float _s) const { return {x * _s, y * _s, z * _s}; }
    constexpr Vector3 operator/(float _s) const { return {x / _s, y / _s, z / _s}; }
    Vector3& operator+=(Vector3 _o) { return *this = *this + _o; }
    Vector3& operator-=(Vector3 _o) { return *this = *this - _o; }
    Vector3& operator*=(float _s) { return *this = *this * _s; }
    constexpr bool operator==(const Vector3&) const = default;
};

inline constexpr Vector3 operator*(float _s, Vector3 _v)
{
    return _v * _s;
}

} // namespace engine
