#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{

enum class CameraClearFlags
{
    Skybox,
    SolidColor,
    Depth,
    Nothing
};

// A perspective camera looking along its transform's forward (+z), drawing to the whole screen.
// Screen points are in pixels with the origin at the bottom left; their z is the distance in front.
class Camera : public Behaviour
{
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // cameras draw in rising depth order
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1; // bit i set: layer i is drawn

    // The live camera tagged "MainCamera"; without one, the first live camera; null when none is live.
    static Camera* main();
    // Live cameras, lowest depth first.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 _world) const;
    Vector3 ScreenToWorldPoint(Vector3 _screen) const;
    Vector3 WorldToViewportPoint(Vector3 _world) const;
    // The direction from the camera through a screen point, in world space.
    Vector3 ScreenPointToDirection(Vector2 _screen) const;
    bool DrawsLayer(int _layer) const
    {
        return _layer >= 0 && _layer < 32 && (cullingMask >> _layer & 1) != 0;
    }

    void Reflect(Fields& _fields) override;

protected:
    void OnEnable() override;
};

} // namespace engine
