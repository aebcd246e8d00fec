#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

struct SDL_Renderer;
struct SDL_Texture;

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

    void Draw(int _width, int _height);
    // Faces drawn in the last frame (for the benchmark and tests).
    int lastFaceCount() const { return faceCount; }

private:
    struct Face
    {
        std::vector<Vector3> view; // camera space: x right, y up, z ahead
        std::vector<Vector2> uv;
        Color color;
        SDL_Texture* texture = nullptr;
        float distance = 0.0f;
        bool dot = false; // a particle: view[0] is its centre, uv[0].x its size
    };

    void DrawSky(const Camera& _camera, int _width, int _height);
    void AddRenderer(MeshRenderer& _renderer);
    void AddPolygon(const std::vector<Vector3>& _world, const std::vector<Vector2>& _uv, Color _base, Color _emission,
                    SDL_Texture* _texture, bool _twoSided);
    void AddQuadTiles(const Vector3 _corners[4], Color _base, Color _emission, SDL_Texture* _texture, bool _twoSided);
    void AddParticles();
    Vector3 ToView(Vector3 _world) const;

    SDL_Renderer* renderer;
    SdlSpriteCache& sprites;
    std::vector<Face> faces;
    int faceCount = 0;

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
