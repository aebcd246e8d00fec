/*
 * Loads each image once on first request and keeps the texture, or a null for a failure, until the
 * cache is destroyed.
 */
#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Debug.h"
#include "engine/ui/SpriteFile.h"

namespace engine
{

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* _renderer) : renderer(_renderer) {}

// The cache owns the textures, so it must go before the renderer, whose destruction would free
// them first.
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
    if (auto path = SpriteFile::Find(_name))
    {
        texture = IMG_LoadTexture(renderer, path->string().c_str());
        if (!texture)
            Debug::LogWarning("Could not load image " + path->string() + ": " + IMG_GetError());
        else
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Failed loads are stored too, so the warning is logged once per name.
    textures.emplace(std::string(_name), texture);
    return texture;
}

} // namespace engine
