/*
 * Builds, joins, applies and blends rotations held as quaternions. AngleAxis turns degrees into a
 * half angle in radians; Euler multiplies three of its results and LookRotation goes through
 * Euler. eulerAngles undoes the same order of axes. The vector product, eulerAngles and Slerp
 * count on unit length, and Slerp normalises its result.
 */
#include "engine/core/Quaternion.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine
{

Quaternion Quaternion::AngleAxis(float _degrees, Vector3 _axis)
{
    Vector3 a = _axis.normalized();
    float h = _degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float _x, float _y, float _z)
{
    return AngleAxis(_y, Vector3::up()) * AngleAxis(_x, Vector3::right()) * AngleAxis(_z, Vector3::forward());
}

Quaternion Quaternion::operator*(Quaternion _o) const
{
    return {w * _o.x + x * _o.w + y * _o.z - z * _o.y, w * _o.y + y * _o.w + z * _o.x - x * _o.z,
            w * _o.z + z * _o.w + x * _o.y - y * _o.x, w * _o.w - x * _o.x - y * _o.y - z * _o.z};
}

Vector3 Quaternion::operator*(Vector3 _v) const
{
    // Short form of q * v * conjugate(q); it holds only for a unit quaternion.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, _v) * 2.0f;
    return _v + t * w + Vector3::Cross(u, t);
}

static float Wrap360(float _deg)
{
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float d = std::fmod(_deg, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    if (d >= 359.9999f)
        d = 0.0f;
    return d;
}

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Y * X * Z.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f)
    {
        // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0
        // and yaw takes the whole turn.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    }
    else
    {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quaternion Quaternion::Slerp(Quaternion _a, Quaternion _b, float _t)
{
    _t = Mathf::Clamp01(_t);
    float d = _a.x * _b.x + _a.y * _b.y + _a.z * _b.z + _a.w * _b.w;
    if (d < 0.0f)
    {
        // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
        _b = {-_b.x, -_b.y, -_b.z, -_b.w};
        d = -d;
    }
    float ka, kb;
    if (d > 0.9995f)
    {
        // For nearly equal rotations sin(th) is close to zero, so linear weights avoid dividing by
        // it.
        ka = 1.0f - _t;
        kb = _t;
    }
    else
    {
        float th = std::acos(d);
        float s = std::sin(th);
        ka = std::sin((1.0f - _t) * th) / s;
        kb = std::sin(_t * th) / s;
    }
    Quaternion q{_a.x * ka + _b.x * kb, _a.y * ka + _b.y * kb, _a.z * ka + _b.z * kb, _a.w * ka + _b.w * kb};
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::LookRotation(Vector3 _forward, Vector3 _up)
{
    Vector3 f = _forward.normalized();
    if (f.sqrMagnitude() == 0.0f)
        return {};
    float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    float pitch = -std::asin(Mathf::Clamp(f.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    (void)_up;
    return Euler(pitch, yaw, 0.0f);
}

float Quaternion::Angle(Quaternion _a, Quaternion _b)
{
    float d = std::fabs(_a.x * _b.x + _a.y * _b.y + _a.z * _b.z + _a.w * _b.w);
    // Differences under about 0.16 degrees come back as exactly 0.
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
}

} // namespace engine
