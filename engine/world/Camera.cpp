/*
 * Converts points between world, viewport and screen space for a perspective camera, and selects
 * cameras by tag, activity and depth. The conversions share one model: the tangent of half the
 * vertical field of view scales y, and the aspect ratio widens x on top of that. Sizes come from
 * the screen at each call, so nothing is cached when the window changes.
 */
#include "engine/world/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/world/LiveComponents.h"

// The array size is written out, so a new clear flag needs both an entry here and a larger count.
template <> struct engine::EnumNames<engine::CameraClearFlags>
{
    static constexpr std::array<std::pair<engine::CameraClearFlags, std::string_view>, 4> entries{
        {{engine::CameraClearFlags::Skybox, "Skybox"},
         {engine::CameraClearFlags::SolidColor, "SolidColor"},
         {engine::CameraClearFlags::Depth, "Depth"},
         {engine::CameraClearFlags::Nothing, "Nothing"}}};
};

namespace engine
{
namespace
{
ComponentRegistration<Camera> registration("Camera");
} // namespace

void Camera::Reflect(Fields& _fields)
{
    _fields.Field("fieldOfView", fieldOfView);
    _fields.Field("nearClipPlane", nearClipPlane);
    _fields.Field("farClipPlane", farClipPlane);
    _fields.Field("depth", depth);
    _fields.Field("clearFlags", clearFlags);
    _fields.Field("backgroundColor", backgroundColor);
    _fields.Field("cullingMask", cullingMask);
}

void Camera::OnEnable()
{
    // Touch projection follows the main camera from the first camera on (input forgets it on a reset).
    Input::SetProjector(
        [](Vector2 _screen, float _depth)
        {
            // Looked up at each call, so the projector holds no camera pointer that could outlive
            // its camera.
            if (Camera* cam = Camera::main())
                return cam->ScreenToWorldPoint({_screen.x, _screen.y, _depth});
            return Input::DefaultProjection(_screen, _depth);
        });
}

std::vector<Camera*> Camera::allCameras()
{
    std::vector<Camera*> cams;
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled())
            cams.push_back(c);
    // Stable, so cameras of equal depth keep the order in which the search found them.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* _a, Camera* _b) { return _a->depth < _b->depth; });
    return cams;
}

Camera* Camera::main()
{
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    // A tagged camera ends the walk at once. An untagged one is only remembered, because a tagged
    // one may still follow.
    ForEachLiveComponent<Camera>(
        [&](Camera* _c)
        {
            if (!_c->isActiveAndEnabled())
                return false;
            if (_c->gameObject()->tag == "MainCamera")
            {
                tagged = _c;
                return true;
            }
            if (!first)
                first = _c;
            return false;
        });
    return tagged ? tagged : first;
}

int Camera::pixelWidth() const
{
    return Screen::width();
}
int Camera::pixelHeight() const
{
    return Screen::height();
}
float Camera::aspect() const
{
    // Cast before dividing: 1920 by 1080 gives about 1.78, where integer division would give 1.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 _world) const
{
    Vector3 v = transform()->InverseTransformDirection(_world - transform()->position());
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the divisions below finite for a point level with the camera. The returned z is still
    // the true one, so a negative z tells the caller that the point is behind.
    float z = std::fabs(v.z) < 1e-6f ? 1e-6f : v.z;
    float nx = v.x / (z * tanHalf * aspect());
    float ny = v.y / (z * tanHalf);
    // Maps -1..1 to 0..1. With a 90 degree field of view, a point 5 up and 10 ahead has ny 0.5 and
    // lands at viewport y 0.75.
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 _world) const
{
    Vector3 vp = WorldToViewportPoint(_world);
    return {vp.x * pixelWidth(), vp.y * pixelHeight(), vp.z};
}

Vector3 Camera::ScreenPointToDirection(Vector2 _screen) const
{
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The reverse mapping, pixels to -1..1: x 1440 on a 1920 wide screen gives 0.5.
    float nx = _screen.x / pixelWidth() * 2.0f - 1.0f;
    float ny = _screen.y / pixelHeight() * 2.0f - 1.0f;
    Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
    return transform()->TransformDirection(local).normalized();
}

// Undoes WorldToScreenPoint by multiplying the depth back in. A z of 0 gives the camera's own
// position for every pixel.
Vector3 Camera::ScreenToWorldPoint(Vector3 _screen) const
{
    float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float nx = _screen.x / pixelWidth() * 2.0f - 1.0f;
    float ny = _screen.y / pixelHeight() * 2.0f - 1.0f;
    // z is the distance along the camera's forward, not along the ray.
    Vector3 local{nx * tanHalf * aspect() * _screen.z, ny * tanHalf * _screen.z, _screen.z};
    return transform()->position() + transform()->TransformDirection(local);
}

} // namespace engine
