#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"

// A saved screenshot read back for its pixels, counted inside canvas rectangles.
class Shot
{
public:
    explicit Shot(const std::filesystem::path& _png)
    {
        if (SDL_Surface* loaded = IMG_Load(_png.string().c_str()))
        {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot()
    {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    // Pixels within _tolerance of the colour inside a canvas rectangle.
    int CountNear(const engine::RectTransform& _rect, const engine::Color& _colour, int _tolerance = 24) const
    {
        return Count(_rect, [&](int _r, int _g, int _b) { return Near({_r, _g, _b}, _colour, _tolerance); });
    }

    // Pixels inside a canvas rectangle (canvas y runs upwards) that pass the test.
    template <class Test> int Count(const engine::RectTransform& _rect, Test _test) const
    {
        const std::array<engine::Vector3, 4> corners = _rect.GetWorldCorners();
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const engine::Vector3& c : corners)
        {
            minX = std::fmin(minX, c.x);
            maxX = std::fmax(maxX, c.x);
            minY = std::fmin(minY, c.y);
            maxY = std::fmax(maxY, c.y);
        }
        int count = 0;
        for (int y = std::max(0, static_cast<int>(minY)); y < std::min(surface->h, static_cast<int>(maxY)); ++y)
            for (int x = std::max(0, static_cast<int>(minX)); x < std::min(surface->w, static_cast<int>(maxX)); ++x)
            {
                const Rgb p = PixelAt(x, surface->h - 1 - y);
                count += _test(p.r, p.g, p.b);
            }
        return count;
    }

    // Car-body red in the picture's lower two thirds between the shift button and the tachometer.
    int CountCarPixels() const
    {
        int count = 0;
        for (int y = surface->h / 3; y < surface->h; ++y)
            for (int x = surface->w * 18 / 100; x < surface->w * 54 / 100; ++x)
            {
                const Rgb p = PixelAt(x, y);
                count += p.r > 110 && p.g < 80 && p.b < 80;
            }
        return count;
    }

private:
    struct Rgb
    {
        int r, g, b;
    };

    Rgb PixelAt(int _x, int _y) const
    {
        Uint32 p = 0;
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + _y * surface->pitch;
        std::memcpy(&p, row + _x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        return {r, g, b};
    }

    static bool Near(Rgb _p, const engine::Color& _c, int _tolerance)
    {
        return std::abs(_p.r - static_cast<int>(_c.r * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.g - static_cast<int>(_c.g * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.b - static_cast<int>(_c.b * 255 + 0.5f)) <= _tolerance;
    }

    SDL_Surface* surface = nullptr;
};
