/*
 * Finds the DejaVu fonts, opens them per size and weight, and turns strings into textures kept
 * while they are in use. Font serves both Measure and Render and owns what it opens. Render stamps
 * each string with the current frame number, and EndFrame advances that number and destroys
 * strings left unused.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/ui/TextLayout.h"

namespace engine
{
namespace
{
// Folders are the outer loop, so a second choice in an earlier folder wins over the first choice
// in a later one. Returns an empty string when nothing is found.
std::string FindFont(std::initializer_list<const char*> _names)
{
    std::error_code ec;
    for (const char* folder : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                               "/usr/share/fonts/dejavu", "/usr/local/share/fonts"})
        for (const char* name : _names)
        {
            auto path = std::filesystem::path(folder) / name;
            if (std::filesystem::is_regular_file(path, ec))
                return path.string();
        }
    return {};
}

// A string last used in frame 10 survives frame 130 and is dropped when the counter reaches 131.
constexpr int KeepFrames = 120;
} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* _renderer) : renderer(_renderer)
{
    // Counted by SDL_ttf, so each cache starts and ends its own use.
    if (TTF_Init() != 0)
    {
        Debug::LogError(std::string("No font engine: ") + TTF_GetError() + "; texts are not drawn");
        return;
    }
    ttfStarted = true;
    regularPath = FindFont({"DejaVuSans.ttf"});
    boldPath = FindFont({"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"});
    if (regularPath.empty())
    {
        Debug::LogError("No DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
        return;
    }
    // The callback holds this pointer, so the destructor has to take it back.
    TextLayout::SetMeasure([this](std::string_view _text, float _size, bool _bold)
                           { return Measure(_text, _size, _bold); });
}

SdlTextCache::~SdlTextCache()
{
    if (!regularPath.empty())
        TextLayout::ResetMeasure();
    for (auto& [key, entry] : strings)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    if (ttfStarted)
        TTF_Quit();
}

TTF_Font* SdlTextCache::Font(int _pixelSize, bool _bold)
{
    if (regularPath.empty())
        return nullptr;
    // The clamped size is the key, so requests for 1 and 4 share one font. A failed open is stored
    // as null and logged once.
    int size = std::clamp(_pixelSize, 4, 400);
    auto key = std::make_pair(size, _bold);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont((_bold ? boldPath : regularPath).c_str(), size);
    if (!font)
        Debug::LogError(std::string("Could not open the font: ") + TTF_GetError());
    fonts.emplace(key, font);
    return font;
}

float SdlTextCache::Measure(std::string_view _text, float _size, bool _bold)
{
    // Measured at a fixed size and scaled, so every size agrees and few fonts are opened.
    constexpr int reference = 64;
    TTF_Font* font = Font(reference, _bold);
    if (!font || _text.empty())
        return 0.0f;
    int w = 0, h = 0;
    std::string text(_text);
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    // A text 320 pixels wide at 64 measures 80 at size 16.
    return w * _size / reference;
}

SDL_Texture* SdlTextCache::Render(std::string_view _text, int _pixelSize, bool _bold, Vector2& _size)
{
    if (_text.empty())
        return nullptr;
    // The key is size, weight and text, such as "24b|Accept". The letter ends the digits, so a
    // text that begins with a number can't be mistaken for another size.
    key.clear();
    char size[16];
    int n = std::snprintf(size, sizeof size, "%d", _pixelSize);
    key.append(size, static_cast<std::size_t>(std::max(0, n)));
    key.append(_bold ? "b|" : "r|");
    key.append(_text);
    auto it = strings.find(key);
    if (it != strings.end())
    {
        it->second.lastUsed = frame;
        _size = it->second.size;
        return it->second.texture;
    }
    TTF_Font* font = Font(_pixelSize, _bold);
    if (!font)
        return nullptr;
    std::string text(_text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    Entry entry;
    entry.lastUsed = frame;
    if (surface)
    {
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        SDL_FreeSurface(surface);
        if (entry.texture)
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    _size = entry.size;
    // A string that failed to render is stored with a null texture, so it isn't tried again on
    // every draw. The cache keeps ownership; a caller must not hold the pointer past EndFrame,
    // which may destroy it.
    strings.emplace(key, entry);
    return entry.texture;
}

void SdlTextCache::EndFrame()
{
    ++frame;
    for (auto it = strings.begin(); it != strings.end();)
    {
        if (frame - it->second.lastUsed > KeepFrames)
        {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = strings.erase(it);
        }
        else
            ++it;
    }
}

} // namespace engine
