#pragma once
#include <map>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

// Sprite and texture images by name, from data/Sprites/<name>.svg or .png (or data/Textures/); a name with no
// file is remembered as missing, so the drawing falls back to a plain shape without asking again.
class SdlSpriteCache
{
public:
    explicit SdlSpriteCache(SDL_Renderer* _renderer);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // Null when there is no such image.
    SDL_Texture* Get(std::string_view _name);

private:
    SDL_Renderer* renderer;
    std::map<std::string, SDL_Texture*, std::less<>> textures;
};

} // namespace engine
