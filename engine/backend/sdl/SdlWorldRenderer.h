#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine
{

class Camera;
class MeshRenderer;
class SdlSpriteCache;

// Draws the world as the main camera sees it: the sky or the camera's colour, then every face of every
// live renderer on a layer the camera draws, flat shaded by the main light, farthest first, and the
// particles as soft dots. Faces are clipped at the near plane; large faces are cut into tiles so the
// far-to-near order holds for things standing on them (a car on the strip).
class SdlWorldRenderer
{
public:
    SdlWorldRenderer(SDL_Renderer* _renderer, SdlSpriteCache& _sprites);
    ~SdlWorldRenderer();
    SdlWorldRenderer(const SdlWorldRenderer&) = delete;
    SdlWorldRenderer& operator=(const SdlWorldRenderer&) = delete;

    void Draw(int _width, int _height);
    // Faces drawn in the last frame (for the benchmark and tests).
    int lastFaceCount() const { return faceCount; }

private:
    struct Face
    {
        // The face's points in the frame's shared buffers: camera space (x right, y up, z ahead) and
        // texture coordinates; a particle has one point, its centre, and its size in its uv's x.
        std::uint32_t first = 0, count = 0;
        Color color;
        SDL_Texture* texture = nullptr;
        float distance = 0.0f;
        std::uint32_t order = 0; // the order faces were added, which breaks ties in distance
        bool dot = false;
    };

    void DrawSky(const Camera& _camera, int _width, int _height);
    void AddRenderer(MeshRenderer& _renderer);
    void AddPolygon(std::span<const Vector3> _world, std::span<const Vector2> _uv, Color _base,
                    Color _emission, SDL_Texture* _texture, bool _twoSided);
    void DrawVignette(int _width, int _height, float _strength);
    // Faces in a row with the same texture and blending go to the renderer in one call.
    void Batch(std::span<const Vector2> _points, std::span<const Vector2> _uv, Color _color,
               SDL_Texture* _texture);
    void FlushBatch();
    void AddQuadTiles(const Vector3 _corners[4], Color _base, Color _emission, SDL_Texture* _texture,
                      bool _twoSided);
    void AddParticles();
    Vector3 ToView(Vector3 _world) const;

    SDL_Renderer* renderer;
    SdlSpriteCache& sprites;
    // The frame's faces and their points; kept between frames so drawing makes no allocation.
    std::vector<Face> faces;
    std::vector<Vector3> viewPoints;
    std::vector<Vector2> uvPoints;
    std::vector<Vector2> screenPoints;
    std::vector<MeshRenderer*> drawn;
    std::vector<SDL_Vertex> batchVertices;
    std::vector<int> batchIndices;
    SDL_Texture* batchTexture = nullptr;
    bool batchOpaque = true;
    int faceCount = 0;
    // The edges' darkening, made once for a frame size and strength: top, bottom, left, right.
    SDL_Texture* vignette[4] = {nullptr, nullptr, nullptr, nullptr};
    int vignetteWidth = 0, vignetteHeight = 0, vignetteAlpha = -1;

    // The frame's camera and light.
    Vector3 camPos;
    Vector3 camRight, camUp, camForward;
    float nearPlane = 0.3f;
    float tanHalf = 0.577f;
    float aspect = 16.0f / 9.0f;
    Vector3 lightDir{0.3f, -1.0f, 0.4f};
    Color lightColor = Color::white();
    float lightIntensity = 1.0f;
    Color ambient;
    int cullingMask = -1;
};

} // namespace engine
