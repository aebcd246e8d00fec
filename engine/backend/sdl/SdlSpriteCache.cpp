#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Debug.h"

namespace engine
{
namespace
{
std::filesystem::path DataFolder()
{
    if (const char* env = std::getenv("DRAGRACE_DATA_DIR"); env && *env)
        return env;
    return DRAGRACE_DATA_DIR;
}
} // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* _renderer) : renderer(_renderer) {}

SdlSpriteCache::~SdlSpriteCache()
{
    for (auto& [name, texture] : textures)
        if (texture)
            SDL_DestroyTexture(texture);
}

SDL_Texture* SdlSpriteCache::Get(std::string_view _name)
{
    if (_name.empty())
        return nullptr;
    auto it = textures.find(_name);
    if (it != textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    std::error_code ec;
    // A name may carry its folder ("Menu/Coin") and may already end in ".png".
    std::string file(_name);
    if (std::filesystem::path(file).extension() != ".png")
        file += ".png";
    for (const char* folder : {"Sprites", "Textures"})
    {
        auto path = DataFolder() / folder / file;
        if (std::filesystem::is_regular_file(path, ec))
        {
            texture = IMG_LoadTexture(renderer, path.string().c_str());
            if (!texture)
                Debug::LogWarning("Could not load image " + path.string() + ": " + IMG_GetError());
            else
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            break;
        }
    }
    textures.emplace(std::string(_name), texture);
    return texture;
}

} // namespace engine
