/*
 * Stateless helpers for ranges, interpolation, angles and rounding. The clamped interpolations
 * rest on Clamp01 and the angle functions on Repeat, with angles in degrees.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine
{

// Float helpers with the usual game-engine meanings.
struct Mathf
{
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, far below the machine epsilon of std::numeric_limits.
    static constexpr float Epsilon = 1.401298e-45f;

    static float Clamp(float _v, float _min, float _max)
    {
        return _v < _min ? _min : (_v > _max ? _max : _v);
    }
    static int Clamp(int _v, int _min, int _max) { return _v < _min ? _min : (_v > _max ? _max : _v); }
    static float Clamp01(float _v) { return Clamp(_v, 0.0f, 1.0f); }
    static float Lerp(float _a, float _b, float _t) { return _a + (_b - _a) * Clamp01(_t); }
    static float LerpUnclamped(float _a, float _b, float _t) { return _a + (_b - _a) * _t; }
    static float InverseLerp(float _a, float _b, float _v)
    {
        // Equal ends give 0 instead of a division by zero. Reversed ends work: from 20 to 10, the
        // value 15 gives -5 / -10 = 0.5.
        return _a != _b ? Clamp01((_v - _a) / (_b - _a)) : 0.0f;
    }
    static float MoveTowards(float _current, float _target, float _maxDelta)
    {
        // Within one step the target itself is returned, so repeated calls land on it exactly and
        // never overshoot.
        if (std::fabs(_target - _current) <= _maxDelta)
            return _target;
        return _current + (_target > _current ? _maxDelta : -_maxDelta);
    }
    static float Repeat(float _t, float _length)
    {
        // Floor wraps negatives upward: -30 with length 360 gives -30 + 360 = 330. The clamp
        // catches rounding that falls just outside the range.
        return Clamp(_t - std::floor(_t / _length) * _length, 0.0f, _length);
    }
    static float DeltaAngle(float _current, float _target)
    {
        // The shorter way round: 350 to 10 wraps -340 to 20, while 10 to 350 gives 340 and so -20.
        float d = Repeat(_target - _current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float LerpAngle(float _a, float _b, float _t) { return _a + DeltaAngle(_a, _b) * Clamp01(_t); }
    static float SmoothStep(float _from, float _to, float _t)
    {
        _t = Clamp01(_t);
        // 3t² - 2t³ is flat at both ends; 0.25 becomes 0.1875 - 0.03125 = 0.15625.
        _t = -2.0f * _t * _t * _t + 3.0f * _t * _t;
        return _to * _t + _from * (1.0f - _t);
    }
    static bool Approximately(float _a, float _b)
    {
        // The tolerance scales with the larger value, so near zero it shrinks too: 0 and 1e-10 are
        // not approximately equal.
        return std::fabs(_b - _a) < std::max(1e-6f * std::max(std::fabs(_a), std::fabs(_b)), Epsilon * 8.0f);
    }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    static int RoundToInt(float _v) { return static_cast<int>(std::nearbyint(_v)); }
    static int FloorToInt(float _v) { return static_cast<int>(std::floor(_v)); }
    static int CeilToInt(float _v) { return static_cast<int>(std::ceil(_v)); }
    static float Sign(float _v) { return _v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float _v) { return std::fabs(_v); }
    static float Min(float _a, float _b) { return _a < _b ? _a : _b; }
    static float Max(float _a, float _b) { return _a > _b ? _a : _b; }
};

} // namespace engine
