#pragma once
#include "engine/core/Vector3.h"

namespace engine
{

// Rotation. Euler angles are in degrees and apply about Z, then X, then Y (the y-up, left-handed
// convention the game's data is written in); angles read back are in 0..360.
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static Quaternion identity() { return {}; }
    static Quaternion Euler(float _x, float _y, float _z);
    static Quaternion Euler(Vector3 _e) { return Euler(_e.x, _e.y, _e.z); }
    static Quaternion AngleAxis(float _degrees, Vector3 _axis);
    static Quaternion Inverse(Quaternion _q) { return {-_q.x, -_q.y, -_q.z, _q.w}; }
    static Quaternion Slerp(Quaternion _a, Quaternion _b, float _t);
    static Quaternion LookRotation(Vector3 _forward, Vector3 _up = Vector3::up());
    static float Angle(Quaternion _a, Quaternion _b);

    Vector3 eulerAngles() const;
    Quaternion operator*(Quaternion _o) const;
    Vector3 operator*(Vector3 _v) const;
    bool operator==(const Quaternion&) const = default;
};

} // namespace engine
