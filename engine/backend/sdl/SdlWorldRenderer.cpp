/*
 * Draws the scene without a depth buffer, by sorting faces from far to near and painting them over
 * each other. Draw reads camera and light into members, paints the sky, then lets AddRenderer and
 * AddParticles fill the face list. AddPolygon lights each outline and clips it in camera space,
 * with its points going into pools that the faces refer to by index. After the sort, the points
 * are projected and passed to Batch, which gathers neighbouring faces of the same kind into one
 * call. The vignette goes on last, over the finished picture.
 */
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
// The aimed-at longest tile edge in world units. MaxTiles wins over it, so edges beyond 96 units
// get larger tiles: 200 units make 24 tiles of about 8.3.
constexpr float TileSize = 4.0f;
constexpr int MaxTiles = 24;
constexpr int CylinderSides = 16;

Color Mul(Color _a, Color _b)
{
    return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a};
}
} // namespace

SdlWorldRenderer::SdlWorldRenderer(SDL_Renderer* _renderer, SdlSpriteCache& _sprites)
    : renderer(_renderer), sprites(_sprites)
{
}

// Only the vignette strips belong to this class; the face textures are owned by the sprite cache.
SdlWorldRenderer::~SdlWorldRenderer()
{
    for (SDL_Texture*& t : vignette)
        if (t)
            SDL_DestroyTexture(t);
}

// Adds a convex outline to the pending geometry. Faces arrive in painting order, so a change of
// texture or opacity has to flush what is pending; grouping by texture across the list would break
// the overlap.
void SdlWorldRenderer::Batch(std::span<const Vector2> _points, std::span<const Vector2> _uv, Color _color,
                             SDL_Texture* _texture)
{
    if (_points.size() < 3)
        return;
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. An alpha of 0.999 becomes 255 and so
    // counts as opaque below.
    auto byte = [](float _v) { return static_cast<Uint8>(std::clamp(_v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color c{byte(_color.r), byte(_color.g), byte(_color.b), byte(_color.a)};
    // Opaque shapes skip blending, which software drawing does pixel by pixel.
    const bool opaque = !_texture && c.a == 255;
    if (!batchVertices.empty() && (_texture != batchTexture || opaque != batchOpaque))
        FlushBatch();
    batchTexture = _texture;
    batchOpaque = opaque;
    // Indices count from the start of the whole batch, so each outline is offset by the vertices
    // already there.
    const int base = static_cast<int>(batchVertices.size());
    for (std::size_t i = 0; i < _points.size(); ++i)
    {
        Vector2 uv = i < _uv.size() ? _uv[i] : Vector2{};
        batchVertices.push_back(SDL_Vertex{{_points[i].x, _points[i].y}, c, {uv.x, uv.y}});
    }
    // A fan around the first point, which is right only for convex outlines: five points give
    // 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < static_cast<int>(_points.size()); ++i)
    {
        batchIndices.push_back(base);
        batchIndices.push_back(base + i);
        batchIndices.push_back(base + i + 1);
    }
}

// Sends the pending triangles and empties the lists. It must run before anything else is drawn
// directly, or that would land underneath faces that are farther away.
void SdlWorldRenderer::FlushBatch()
{
    if (batchVertices.empty())
        return;
    // This mode governs untextured geometry; a textured batch blends by the mode set on its
    // texture. Blending is switched back on afterwards for later drawing.
    SDL_SetRenderDrawBlendMode(renderer, batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, batchTexture, batchVertices.data(), static_cast<int>(batchVertices.size()),
                       batchIndices.data(), static_cast<int>(batchIndices.size()));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    batchVertices.clear();
    batchIndices.clear();
}

void SdlWorldRenderer::DrawVignette(int _width, int _height, float _strength)
{
    // Compared as a byte further down, so a change of strength too small to alter it doesn't
    // rebuild the strips. A strength of 0.35 gives 89.
    const int alpha = static_cast<int>(std::lround(std::clamp(_strength, 0.0f, 1.0f) * 255.0f));
    if (alpha <= 0 || _width <= 0 || _height <= 0)
        return;
    // The edges darken to _strength and fade to nothing 18 % of the way in; a point takes the edge it
    // is nearest to, in those fractions. Four strips copied each frame cost far less in software than
    // blending shaded triangles over the whole frame, and are made again only when the size or the
    // strength changes.
    const int bw = std::max(1, static_cast<int>(_width * 0.18f)),
              bh = std::max(1, static_cast<int>(_height * 0.18f));
    // The side strips fill only the space between the top and bottom ones, so no corner is
    // darkened twice. At 1000 by 500 the bands are 180 and 90 pixels and the sides 320 high. In a
    // view one pixel high this would be negative, hence the limit.
    const int midH = std::max(0, _height - 2 * bh);
    const SDL_Rect strips[4] = {
        {0, 0, _width, bh}, {0, _height - bh, _width, bh}, {0, bh, bw, midH}, {_width - bw, bh, bw, midH}};
    if (_width != vignetteWidth || _height != vignetteHeight || alpha != vignetteAlpha)
    {
        for (SDL_Texture*& t : vignette)
            if (t)
                SDL_DestroyTexture(t), t = nullptr;
        // Recorded before the strips are built, so one that fails stays null and is skipped until
        // the size or strength changes.
        vignetteWidth = _width;
        vignetteHeight = _height;
        vignetteAlpha = alpha;
        for (int k = 0; k < 4; ++k)
        {
            const SDL_Rect& r = strips[k];
            if (r.w <= 0 || r.h <= 0)
                continue;
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface)
                continue;
            for (int y = 0; y < r.h; ++y)
            {
                // Rows are found by the pitch in bytes, which may be larger than the width times
                // four.
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
                for (int x = 0; x < r.w; ++x)
                {
                    float px = r.x + x + 0.5f, py = r.y + y + 0.5f;
                    // Zero at an edge and 1 where the band ends, measured from the pixel's centre.
                    // Taking the smallest value picks the nearest edge and makes neighbouring
                    // strips meet without a step; halfway in, a strength of 89 has dropped to
                    // about 45.
                    float inward = std::min({px / bw, (_width - px) / bw, py / bh, (_height - py) / bh});
                    float a = std::clamp(1.0f - inward, 0.0f, 1.0f) * alpha;
                    // Only the alpha byte is filled, which leaves the colour black.
                    row[x] = static_cast<Uint32>(std::lround(a)) << 24;
                }
            }
            vignette[k] = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_FreeSurface(surface);
            if (vignette[k])
                SDL_SetTextureBlendMode(vignette[k], SDL_BLENDMODE_BLEND);
        }
    }
    for (int k = 0; k < 4; ++k)
        if (vignette[k])
            SDL_RenderCopy(renderer, vignette[k], nullptr, &strips[k]);
}

// Gives the distance to the right, up and ahead of the camera, so z is the depth used for clipping
// and projection. Draw must have set the camera members first.
Vector3 SdlWorldRenderer::ToView(Vector3 _world) const
{
    Vector3 d = _world - camPos;
    return {Vector3::Dot(d, camRight), Vector3::Dot(d, camUp), Vector3::Dot(d, camForward)};
}

void SdlWorldRenderer::DrawSky(const Camera& _camera, int _width, int _height)
{
    SdlPainter painter(renderer);
    // Both modes fill with the background colour, and its alpha is forced to 1 so that nothing of
    // the last frame shows through.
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
        // The forward vector's y is the sine of the pitch, and this turns it into the tangent.
        // With a 60 degree view, looking up by 30 degrees gives a ratio of 1 and puts the horizon
        // on the bottom edge. Near the vertical the root approaches zero, so the step is left out.
        float slope = tilt / std::sqrt(1.0f - tilt * tilt);
        horizon = _height * 0.5f * (1.0f + slope / tanHalf);
    }
    // A horizon outside the view is moved to its edge, which leaves one of the two gradients
    // without height.
    horizon = std::clamp(horizon, 0.0f, static_cast<float>(_height));
    float w = static_cast<float>(_width), h = static_cast<float>(_height);
    painter.VerticalGradient(0, 0, w, horizon, {0.23f, 0.43f, 0.71f, 1}, {0.69f, 0.80f, 0.91f, 1});
    painter.VerticalGradient(0, horizon, w, h - horizon, {0.43f, 0.45f, 0.42f, 1}, {0.27f, 0.29f, 0.27f, 1});
}

// Takes one flat convex outline in world space, drops it if it faces away, lights it with a single
// colour and stores the part ahead of the near plane. The first three points must not lie on a
// line, as they give the normal.
void SdlWorldRenderer::AddPolygon(std::span<const Vector3> _world, std::span<const Vector2> _uv, Color _base,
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
        // The back of a two-sided face is lit as its own surface, so the normal is turned towards
        // the viewer.
        normal = -normal;
    }
    // Surfaces turned away from the light get zero here and keep only the ambient part.
    float diffuse = std::max(0.0f, Vector3::Dot(normal, -lightDir)) * lightIntensity;
    Color lit{ambient.r + lightColor.r * diffuse, ambient.g + lightColor.g * diffuse,
              ambient.b + lightColor.b * diffuse, 1};
    Color shaded = Mul(_base, lit);
    // Emission is added after lighting, so it shows in the dark as well. With a base of 0.5, light
    // of 1 and emission of 0.6, the sum of 1.1 is cut to 1.
    shaded.r = std::min(1.0f, shaded.r + _emission.r);
    shaded.g = std::min(1.0f, shaded.g + _emission.g);
    shaded.b = std::min(1.0f, shaded.b + _emission.b);
    shaded.a = _base.a;
    // Clip against the near plane in camera space.
    Face face;
    face.color = shaded;
    face.texture = _texture;
    // An index and not a pointer, because the pool may move in memory while it grows.
    face.first = static_cast<std::uint32_t>(viewPoints.size());
    for (std::size_t i = 0; i < _world.size(); ++i)
    {
        std::size_t j = (i + 1) % _world.size();
        Vector3 a = ToView(_world[i]), b = ToView(_world[j]);
        Vector2 ua = i < _uv.size() ? _uv[i] : Vector2{}, ub = j < _uv.size() ? _uv[j] : Vector2{};
        // Points behind the camera can't be projected, so each edge that crosses the plane is cut
        // there. A triangle with one corner behind becomes four points.
        bool aIn = a.z >= nearPlane, bIn = b.z >= nearPlane;
        if (aIn)
        {
            viewPoints.push_back(a);
            uvPoints.push_back(ua);
        }
        if (aIn != bIn)
        {
            // The ends lie on opposite sides, so the divisor isn't zero. From z 1 to z -1 with the
            // plane at 0.01, t is 0.495, and position and texture coordinates are cut at the same
            // fraction.
            float t = (nearPlane - a.z) / (b.z - a.z);
            viewPoints.push_back(Vector3::LerpUnclamped(a, b, t));
            uvPoints.push_back(ua + (ub - ua) * t);
        }
    }
    face.count = static_cast<std::uint32_t>(viewPoints.size()) - face.first;
    if (face.count < 3)
    {
        // Takes back the points of a face that is not kept. Both pools must stay the same length,
        // since one index serves both.
        viewPoints.resize(face.first);
        uvPoints.resize(face.first);
        return;
    }
    // Sorted as if a little farther the larger the face is, so markings and things lying on a surface
    // (a line on the strip, a car on a tile of it) draw over it.
    float area = Vector3::Cross(_world[2] - _world[0], _world[1] - _world[0]).magnitude() *
                 (_world.size() == 4 ? 1.0f : 0.5f);
    // A 4 by 4 tile is moved back by 2 and a 1 by 1 marking by 0.5, so with equally distant
    // centres the marking is painted later.
    face.distance = ToView(centre).magnitude() + 0.5f * std::sqrt(area);
    face.order = static_cast<std::uint32_t>(faces.size());
    faces.push_back(face);
}

// Splits a quad into tiles because faces are sorted by one distance each, which would be too
// coarse for a long road or wall. An edge of 10 units gives 3 tiles, and one of zero length still
// gives 1.
void SdlWorldRenderer::AddQuadTiles(const Vector3 _c[4], Color _base, Color _emission, SDL_Texture* _texture,
                                    bool _twoSided)
{
    // _c: corners in outline order; u runs from 0 to 1, v from 1 to 2.
    float lenU = Vector3::Distance(_c[0], _c[1]);
    float lenV = Vector3::Distance(_c[1], _c[2]);
    int nu = std::clamp(static_cast<int>(std::ceil(lenU / TileSize)), 1, MaxTiles);
    int nv = std::clamp(static_cast<int>(std::ceil(lenV / TileSize)), 1, MaxTiles);
    auto at = [&](float _u, float _v)
    {
        Vector3 top = Vector3::LerpUnclamped(_c[0], _c[1], _u);
        Vector3 bottom = Vector3::LerpUnclamped(_c[3], _c[2], _u);
        return Vector3::LerpUnclamped(top, bottom, _v);
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j)
        {
            // Neighbouring tiles compute their common edge from the same fraction, so no cracks
            // open between them.
            float u0 = static_cast<float>(i) / nu, u1 = static_cast<float>(i + 1) / nu;
            float v0 = static_cast<float>(j) / nv, v1 = static_cast<float>(j + 1) / nv;
            const Vector3 corners[4] = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
            const Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            AddPolygon(corners, uv, _base, _emission, _texture, _twoSided);
        }
}

// Builds the unit-sized shape around the origin and passes its corners through the transform,
// which brings in position, rotation and scale. A missing image leaves the texture null, and the
// shape is drawn in its plain colour.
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
        // A quad has no thickness, so it must be visible from behind too. The closed shapes below
        // leave out their far sides.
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
        Vector3 top[CylinderSides], bottom[CylinderSides];
        for (int i = 0; i < CylinderSides; ++i)
        {
            float a = 2.0f * Mathf::PI * i / CylinderSides;
            float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
            top[i] = P(x, 0.5f, z);
            bottom[i] = P(x, -0.5f, z);
        }
        for (int i = 0; i < CylinderSides; ++i)
        {
            // The last side joins back to the first point, while its u1 still reaches 1, so the
            // texture goes round once without running backwards.
            int j = (i + 1) % CylinderSides;
            float u0 = static_cast<float>(i) / CylinderSides, u1 = static_cast<float>(i + 1) / CylinderSides;
            const Vector3 side[4] = {top[i], top[j], bottom[j], bottom[i]};
            const Vector2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
            AddPolygon(side, uv, base, emission, texture, false);
        }
        Vector3 cap[CylinderSides];
        // The ring runs counter-clockwise seen from above, so the top cap needs it reversed to
        // face outwards. Seen from below it is already clockwise, so the bottom uses it as it is.
        std::reverse_copy(std::begin(top), std::end(top), std::begin(cap));
        // The caps are darkened a little, so a wheel's face reads against its tread.
        Color capColor{base.r * 0.8f, base.g * 0.8f, base.b * 0.8f, base.a};
        AddPolygon(cap, {}, capColor, emission, nullptr, false);
        AddPolygon(bottom, {}, capColor, emission, nullptr, false);
        break;
    }
    }
}

// Puts each particle in the same list as the polygons, so the sort places it between them.
// Particles keep their own colour, without lighting.
void SdlWorldRenderer::AddParticles()
{
    for (ParticleEmitter* emitter : ParticleEmitter::All())
    {
        if (emitter->IsDestroyed() || !emitter->isActiveAndEnabled() ||
            !emitter->gameObject()->activeInHierarchy() ||
            !((cullingMask >> emitter->gameObject()->layer) & 1))
            continue;
        for (const ParticleEmitter::Particle& p : emitter->particles())
        {
            Vector3 v = ToView(p.position);
            // A particle is dropped as soon as its centre is nearer than the plane, which also
            // keeps the later division by z away from zero.
            if (v.z < nearPlane)
                continue;
            Face dot;
            dot.dot = true;
            dot.first = static_cast<std::uint32_t>(viewPoints.size());
            dot.count = 1;
            viewPoints.push_back(v);
            // The size travels in the texture coordinate slot, since a dot has no texture; Draw
            // reads it back as the diameter.
            uvPoints.push_back({p.size, 0});
            dot.color = p.color;
            dot.distance = v.magnitude();
            dot.order = static_cast<std::uint32_t>(faces.size());
            faces.push_back(dot);
        }
    }
}

// The order matters: camera and light members are set before faces are added, and adding is
// finished before the pools are read.
void SdlWorldRenderer::Draw(int _width, int _height)
{
    faces.clear();
    viewPoints.clear();
    uvPoints.clear();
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
    // The lower limit keeps the depth of each stored point above zero for the projection.
    nearPlane = std::max(0.01f, camera->nearClipPlane);
    // The field of view is vertical. The limits keep the tangent positive and finite: 60 degrees
    // gives about 0.577.
    tanHalf = std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    aspect = static_cast<float>(_width) / static_cast<float>(std::max(1, _height));
    cullingMask = camera->cullingMask;
    ambient = RenderSettings::ambientLight();
    // Without a directional light a slanting one from above is used, so shapes still show their
    // form.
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

    // In the order the renderers were made, as a search of the scene would give them.
    drawn.clear();
    for (MeshRenderer* r : MeshRenderer::All())
        if (!r->IsDestroyed() && r->isActiveAndEnabled() && r->gameObject()->activeInHierarchy() &&
            camera->DrawsLayer(r->gameObject()->layer))
            drawn.push_back(r);
    std::sort(drawn.begin(), drawn.end(),
              [](const MeshRenderer* _a, const MeshRenderer* _b)
              { return _a->GetInstanceID() < _b->GetInstanceID(); });
    for (MeshRenderer* r : drawn)
        AddRenderer(*r);
    AddParticles();

    // Farthest first; equal distances keep the order they were added in (a sort needing no buffer).
    std::sort(faces.begin(), faces.end(),
              [](const Face& _a, const Face& _b)
              { return _a.distance != _b.distance ? _a.distance > _b.distance : _a.order < _b.order; });
    SdlPainter painter(renderer);
    // Pixels per unit at depth 1. A height of 600 with a 60 degree view gives about 520, so a
    // point 1 to the right at depth 10 lands 52 pixels right of the middle.
    float focal = _height * 0.5f / tanHalf;
    auto project = [&](Vector3 _v) {
        return Vector2{_width * 0.5f + _v.x / _v.z * focal, _height * 0.5f - _v.y / _v.z * focal};
    };
    for (const Face& f : faces)
    {
        const Vector3* view = viewPoints.data() + f.first;
        std::span<const Vector2> uv(uvPoints.data() + f.first, f.count);
        if (f.dot)
        {
            // The circle is painted at once, so the farther faces still waiting in the batch have
            // to go first.
            FlushBatch();
            Vector2 c = project(view[0]);
            // The radius shrinks with depth but stays at least one pixel, so distant particles
            // don't vanish.
            painter.FillCircle(c, std::max(1.0f, uv[0].x * 0.5f * focal / view[0].z), f.color);
            continue;
        }
        screenPoints.clear();
        for (std::uint32_t i = 0; i < f.count; ++i)
            screenPoints.push_back(project(view[i]));
        Batch(screenPoints, f.texture ? uv : std::span<const Vector2>(), f.color, f.texture);
    }
    // Draws what the last faces left pending, before the vignette covers the picture.
    FlushBatch();
    // Counts particles and the faces left after culling and clipping, not the renderers.
    faceCount = static_cast<int>(faces.size());

    if (PostProcessVolume* volume = PostProcessVolume::Active())
        DrawVignette(_width, _height, 0.35f * std::clamp(volume->weight, 0.0f, 1.0f));
}

} // namespace engine
