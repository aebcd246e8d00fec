#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine
{

// DejaVu Sans at the sizes asked for, and rendered strings as white textures to be tinted when drawn.
// While it is alive, text layout measures with this font, so lines wrap where the drawn text does.
class SdlTextCache
{
public:
    explicit SdlTextCache(SDL_Renderer* _renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    bool hasFont() const { return !regularPath.empty(); }
    TTF_Font* Font(int _pixelSize, bool _bold);
    // White text, or null for empty text or no font; _size receives the texture's size in pixels.
    SDL_Texture* Render(std::string_view _text, int _pixelSize, bool _bold, Vector2& _size);
    float Measure(std::string_view _text, float _size, bool _bold);
    // Drops strings not drawn for a while; called once per drawn frame.
    void EndFrame();

private:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        Vector2 size;
        int lastUsed = 0;
    };

    SDL_Renderer* renderer;
    std::string regularPath;
    std::string boldPath;
    bool ttfStarted = false;
    int frame = 0;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<std::string, Entry, std::less<>> strings;
    // The look-up key is built here, so a string drawn again makes no allocation.
    std::string key;
};

} // namespace engine
