#include "engine/backend/sdl/SdlWorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/Light.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/PostProcessVolume.h"
#include "engine/world/RenderSettings.h"

namespace engine
{
namespace
{
constexpr float TileSize = 4.0f;
constexpr int MaxTiles = 24;
constexpr int CylinderSides = 16;

Color Mul(Color _a, Color _b) { return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a}; }
} // namespace

SdlWorldRenderer::SdlWorldRenderer(SDL_Renderer* _renderer, SdlSpriteCache& _sprites)
    : renderer(_renderer), sprites(_sprites)
{
}

Vector3 SdlWorldRenderer::ToView(Vector3 _world) const
{
    Vector3 d = _world - camPos;
    return {Vector3::Dot(d, camRight), Vector3::Dot(d, camUp), Vector3::Dot(d, camForward)};
}

void SdlWorldRenderer::DrawSky(const Camera& _camera, int _width, int _height)
{
    SdlPainter painter(renderer);
    if (_camera.clearFlags == CameraClearFlags::SolidColor || _camera.clearFlags == CameraClearFlags::Depth)
    {
        Color c = _camera.backgroundColor;
        c.a = 1.0f;
        painter.FillRect(0, 0, static_cast<float>(_width), static_cast<float>(_height), c);
        return;
    }
    // A plain sky: deep blue overhead, pale at the horizon, dusky ground below it.
    float horizon = _height * 0.5f;
    // Where the horizon falls for a tilted camera.
    float tilt = camForward.y;
    if (std::fabs(tilt) < 0.999f)
    {
        float slope = tilt / std::sqrt(1.0f - tilt * tilt);
        horizon = _height * 0.5f * (1.0f + slope / tanHalf);
    }
    horizon = std::clamp(horizon, 0.0f, static_cast<float>(_height));
    float w = static_cast<float>(_width), h = static_cast<float>(_height);
    painter.VerticalGradient(0, 0, w, horizon, {0.23f, 0.43f, 0.71f, 1}, {0.69f, 0.80f, 0.91f, 1});
    painter.VerticalGradient(0, horizon, w, h - horizon, {0.43f, 0.45f, 0.42f, 1}, {0.27f, 0.29f, 0.27f, 1});
}

void SdlWorldRenderer::AddPolygon(const std::vector<Vector3>& _world, const std::vector<Vector2>& _uv, Color _base,
                                  Color _emission, SDL_Texture* _texture, bool _twoSided)
{
    if (_world.size() < 3)
        return;
    Vector3 normal = Vector3::Cross(_world[1] - _world[0], _world[2] - _world[0]).normalized();
    Vector3 centre;
    for (Vector3 p : _world)
        centre += p;
    centre = centre / static_cast<float>(_world.size());
    // Outlines wind clockwise seen from the front (left-handed, y up).
    float facing = Vector3::Dot(normal, centre - camPos);
    if (facing >= 0.0f)
    {
        if (!_twoSided)
            return;
        normal = -normal;
    }

    float diffuse = std::max(0.0f, Vector3::Dot(normal, -lightDir)) * lightIntensity;
    Color lit{ambient.r + lightColor.r * diffuse, ambient.g + lightColor.g * diffuse, ambient.b + lightColor.b * diffuse, 1};
    Color shaded = Mul(_base, lit);
    shaded.r = std::min(1.0f, shaded.r + _emission.r);
    shaded.g = std::min(1.0f, shaded.g + _emission.g);
    shaded.b = std::min(1.0f, shaded.b + _emission.b);
    shaded.a = _base.a;

    // Clip against the near plane in camera space.
    std::vector<Vector3> in;
    in.reserve(_world.size());
    for (Vector3 p : _world)
        in.push_back(ToView(p));
    Face face;
    face.color = shaded;
    face.texture = _texture;
    for (std::size_t i = 0; i < in.size(); ++i)
    {
        std::size_t j = (i + 1) % in.size();
        Vector3 a = in[i], b = in[j];
        Vector2 ua = i < _uv.size() ? _uv[i] : Vector2{}, ub = j < _uv.size() ? _uv[j] : Vector2{};
        bool aIn = a.z >= nearPlane, bIn = b.z >= nearPlane;
        if (aIn)
        {
            face.view.push_back(a);
            face.uv.push_back(ua);
        }
        if (aIn != bIn)
        {
            float t = (nearPlane - a.z) / (b.z - a.z);
            face.view.push_back(Vector3::LerpUnclamped(a, b, t));
            face.uv.push_back(ua + (ub - ua) * t);
        }
    }
    if (face.view.size() < 3)
        return;
    // Sorted as if a little farther the larger the face is, so markings and things lying on a surface
    // (a line on the strip, a car on a tile of it) draw over it.
    float area = Vector3::Cross(_world[2] - _world[0], _world[1] - _world[0]).magnitude() *
                 (_world.size() == 4 ? 1.0f : 0.5f);
    face.distance = ToView(centre).magnitude() + 0.5f * std::sqrt(area);
    faces.push_back(std::move(face));
}

void SdlWorldRenderer::AddQuadTiles(const Vector3 _c[4], Color _base, Color _emission, SDL_Texture* _texture, bool _twoSided)
{
    // _c: corners in outline order; u runs from 0 to 1, v from 1 to 2.
    float lenU = Vector3::Distance(_c[0], _c[1]);
    float lenV = Vector3::Distance(_c[1], _c[2]);
    int nu = std::clamp(static_cast<int>(std::ceil(lenU / TileSize)), 1, MaxTiles);
    int nv = std::clamp(static_cast<int>(std::ceil(lenV / TileSize)), 1, MaxTiles);
    auto at = [&](float _u, float _v) {
        Vector3 top = Vector3::LerpUnclamped(_c[0], _c[1], _u);
        Vector3 bottom = Vector3::LerpUnclamped(_c[3], _c[2], _u);
        return Vector3::LerpUnclamped(top, bottom, _v);
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
        {
            float u0 = static_cast<float>(i) / nu, u1 = static_cast<float>(i + 1) / nu;
            float v0 = static_cast<float>(j) / nv, v1 = static_cast<float>(j + 1) / nv;
            AddPolygon({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, _base,
                       _emission, _texture, _twoSided);
        }
}

void SdlWorldRenderer::AddRenderer(MeshRenderer& _renderer)
{
    Transform* t = _renderer.transform();
    MeshRenderer::Surface look = _renderer.surface();
    Color base = look.color;
    Color emission{look.emission.r * 0.6f, look.emission.g * 0.6f, look.emission.b * 0.6f, 1};
    SDL_Texture* texture = look.texture.empty() ? nullptr : sprites.Get(look.texture);
    auto P = [&](float _x, float _y, float _z) { return t->TransformPoint({_x, _y, _z}); };
    switch (_renderer.shape)
    {
    case MeshShape::Quad:
    {
        Vector3 c[4] = {P(-0.5f, 0.5f, 0), P(0.5f, 0.5f, 0), P(0.5f, -0.5f, 0), P(-0.5f, -0.5f, 0)};
        AddQuadTiles(c, base, emission, texture, true);
        break;
    }
    case MeshShape::Box:
    {
        const float h = 0.5f;
        // Each face clockwise seen from outside.
        const Vector3 f[6][4] = {
            {{-h, h, -h}, {h, h, -h}, {h, -h, -h}, {-h, -h, -h}}, // back (-z)
            {{h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}},     // front (+z)
            {{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}},     // top
            {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, // bottom
            {{-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-h, -h, h}}, // left (-x)
            {{h, h, -h}, {h, h, h}, {h, -h, h}, {h, -h, -h}},     // right (+x)
        };
        for (const auto& face : f)
        {
            Vector3 c[4];
            for (int i = 0; i < 4; ++i)
                c[i] = P(face[i].x, face[i].y, face[i].z);
            AddQuadTiles(c, base, emission, texture, false);
        }
        break;
    }
    case MeshShape::Cylinder:
    {
        std::vector<Vector3> top, bottom;
        for (int i = 0; i < CylinderSides; ++i)
        {
            float a = 2.0f * Mathf::PI * i / CylinderSides;
            float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
            top.push_back(P(x, 0.5f, z));
            bottom.push_back(P(x, -0.5f, z));
        }
        for (int i = 0; i < CylinderSides; ++i)
        {
            int j = (i + 1) % CylinderSides;
            float u0 = static_cast<float>(i) / CylinderSides, u1 = static_cast<float>(i + 1) / CylinderSides;
            AddPolygon({top[i], top[j], bottom[j], bottom[i]}, {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}}, base, emission, texture,
                       false);
        }
        std::vector<Vector3> cap(top.rbegin(), top.rend());
        // The caps are darkened a little, so a wheel's face reads against its tread.
        Color capColor{base.r * 0.8f, base.g * 0.8f, base.b * 0.8f, base.a};
        AddPolygon(cap, {}, capColor, emission, nullptr, false);
        AddPolygon(bottom, {}, capColor, emission, nullptr, false);
        break;
    }
    }
}

void SdlWorldRenderer::AddParticles()
{
    for (ParticleEmitter* emitter : GameObject::FindObjectsOfType<ParticleEmitter>())
    {
        if (!emitter->isActiveAndEnabled() || !((cullingMask >> emitter->gameObject()->layer) & 1))
            continue;
        for (const ParticleEmitter::Particle& p : emitter->particles())
        {
            Vector3 v = ToView(p.position);
            if (v.z < nearPlane)
                continue;
            Face dot;
            dot.dot = true;
            dot.view = {v};
            dot.uv = {{p.size, 0}};
            dot.color = p.color;
            dot.distance = v.magnitude();
            faces.push_back(std::move(dot));
        }
    }
}

void SdlWorldRenderer::Draw(int _width, int _height)
{
    faces.clear();
    faceCount = 0;
    Camera* camera = Camera::main();
    if (!camera)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        return;
    }
    Transform* ct = camera->transform();
    camPos = ct->position();
    camRight = ct->right();
    camUp = ct->up();
    camForward = ct->forward();
    nearPlane = std::max(0.01f, camera->nearClipPlane);
    tanHalf = std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    aspect = static_cast<float>(_width) / static_cast<float>(std::max(1, _height));
    cullingMask = camera->cullingMask;
    ambient = RenderSettings::ambientLight();
    if (Light* sun = Light::MainDirectional())
    {
        lightDir = sun->transform()->forward().normalized();
        lightColor = sun->color;
        lightIntensity = sun->intensity;
    }
    else
    {
        lightDir = Vector3{0.3f, -1.0f, 0.4f}.normalized();
        lightColor = Color::white();
        lightIntensity = 0.8f;
    }

    DrawSky(*camera, _width, _height);

    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>())
        if (r->isActiveAndEnabled() && camera->DrawsLayer(r->gameObject()->layer))
            AddRenderer(*r);
    AddParticles();

    std::stable_sort(faces.begin(), faces.end(), [](const Face& _a, const Face& _b) { return _a.distance > _b.distance; });
    SdlPainter painter(renderer);
    float focal = _height * 0.5f / tanHalf;
    auto project = [&](Vector3 _v) {
        return Vector2{_width * 0.5f + _v.x / _v.z * focal, _height * 0.5f - _v.y / _v.z * focal};
    };
    std::vector<Vector2> points;
    for (const Face& f : faces)
    {
        if (f.dot)
        {
            Vector2 c = project(f.view[0]);
            painter.FillCircle(c, std::max(1.0f, f.uv[0].x * 0.5f * focal / f.view[0].z), f.color);
            continue;
        }
        points.clear();
        for (Vector3 v : f.view)
            points.push_back(project(v));
        if (f.texture)
            painter.FillTexturedPolygon(points, f.uv, f.texture, f.color);
        else
            painter.FillPolygon(points, f.color);
    }
    faceCount = static_cast<int>(faces.size());

    if (PostProcessVolume* volume = PostProcessVolume::Active())
        painter.Vignette(0, 0, static_cast<float>(_width), static_cast<float>(_height), 0.35f * std::clamp(volume->weight, 0.0f, 1.0f));
}

} // namespace engine
