/*
 * Opens an offscreen window for screenshots and measures saved ones by their pixels, so tests can
 * assert on what was drawn. A Shot loads one picture into a surface it owns, and its counters read
 * that surface through PixelAt without changing it. Loaded must be true before the size or the
 * counters are used, because they dereference the surface. Count and Centroid take canvas
 * rectangles with y upwards and flip rows as they read, while CountCarPixels and CountWhiteBoxes
 * walk picture rows from the top.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"

// Empties the screenshots' folder and opens the hidden, unpaced, silent 1280x720 offscreen window they are
// drawn in; false when the window does not open.
inline bool OpenShotWindow(engine::SdlBackend& _backend, const std::filesystem::path& _folder)
{
    // Everything in the folder is deleted, so pass one kept for screenshots alone; it need not
    // exist yet. Both calls throw on a filesystem error instead of making the function return
    // false.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    engine::SdlBackend::Options options;
    options.width = 1280;
    options.height = 720;
    options.offscreen = true;
    options.hidden = true;
    options.paced = false;
    options.audio = false;
    return _backend.Open(options);
}

// A saved screenshot read back for its pixels, counted inside canvas rectangles.
class Shot
{
public:
    explicit Shot(const std::filesystem::path& _png)
    {
        if (SDL_Surface* loaded = IMG_Load(_png.string().c_str()))
        {
            // Gives one 32-bit layout whatever the file held. A failed load or conversion leaves
            // surface null, which Loaded reports.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot()
    {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    // A copy would free the same surface a second time.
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
        // The bounds of all four corners are used, so a rotated or mirrored rectangle is measured
        // by the upright box around it.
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
        // Edges are cut to whole pixels and the far one is left out: x from 10.7 to 20.9 covers
        // columns 10 to 19. Clamping makes a rectangle wholly outside the picture count 0.
        for (int y = std::max(0, static_cast<int>(minY)); y < std::min(surface->h, static_cast<int>(maxY));
             ++y)
            for (int x = std::max(0, static_cast<int>(minX));
                 x < std::min(surface->w, static_cast<int>(maxX)); ++x)
            {
                // Canvas row 0 is the picture's last row: at height 720, y 0 reads row 719.
                const Rgb p = PixelAt(x, surface->h - 1 - y);
                count += _test(p.r, p.g, p.b);
            }
        return count;
    }

    // Car-body red in the picture's lower two thirds between the shift button and the tachometer.
    int CountCarPixels() const
    {
        int count = 0;
        // In a 1280x720 picture this covers rows 240 to 719 and columns 230 to 690.
        for (int y = surface->h / 3; y < surface->h; ++y)
            for (int x = surface->w * 18 / 100; x < surface->w * 54 / 100; ++x)
            {
                const Rgb p = PixelAt(x, y);
                count += p.r > 110 && p.g < 80 && p.b < 80;
            }
        return count;
    }

    // Solid near-white boxes of at least _minArea pixels: what an image with no picture draws.
    int CountWhiteBoxes(int _minArea = 600) const
    {
        // The first pass marks near-white pixels. The second flood-fills each unvisited white
        // region, tracking its area and bounds, then checks that the middle of those bounds is
        // white throughout.
        const int w = surface->w, h = surface->h;
        std::vector<char> white(static_cast<std::size_t>(w * h)), seen(white.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const Rgb p = PixelAt(x, y);
                white[static_cast<std::size_t>(y * w + x)] = p.r >= 245 && p.g >= 245 && p.b >= 245;
            }
        int boxes = 0;
        std::vector<std::pair<int, int>> stack;
        for (int y0 = 0; y0 < h; ++y0)
            for (int x0 = 0; x0 < w; ++x0)
            {
                const std::size_t i0 = static_cast<std::size_t>(y0 * w + x0);
                if (!white[i0] || seen[i0])
                    continue;
                int area = 0, x1 = x0, y1 = y0, x2 = x0, y2 = y0;
                // Pixels are marked when pushed, not when popped, so none enters the stack twice
                // or is counted twice in the area.
                seen[i0] = 1;
                stack.assign(1, {x0, y0});
                while (!stack.empty())
                {
                    auto [x, y] = stack.back();
                    stack.pop_back();
                    ++area;
                    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
                    for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                    {
                        // Checked before indexing: x equal to w would otherwise read the first
                        // pixel of the next row.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        const std::size_t n = static_cast<std::size_t>(ny * w + nx);
                        if (white[n] && !seen[n])
                        {
                            seen[n] = 1;
                            stack.push_back({nx, ny});
                        }
                    }
                }
                if (area < _minArea)
                    continue;
                // Rounded corners are not white: look inside a margin.
                const int m = std::max(3, std::min(x2 - x1, y2 - y1) / 8);
                // A region of 100 by 40 pixels has extents 99 and 39, so m is 4. An extent of 6 or
                // less leaves no middle to test, and the region is dropped.
                if (x2 - x1 <= 2 * m || y2 - y1 <= 2 * m)
                    continue;
                bool solid = true;
                for (int y = y1 + m; solid && y <= y2 - m; ++y)
                    for (int x = x1 + m; solid && x <= x2 - m; ++x)
                        solid = white[static_cast<std::size_t>(y * w + x)] != 0;
                boxes += solid;
            }
        return boxes;
    }

    // The mean position (canvas pixels, y up) of the pixels near a colour inside a canvas rectangle,
    // or (-1, -1) when there are none.
    engine::Vector2 Centroid(const engine::RectTransform& _rect, const engine::Color& _colour,
                             int _tolerance = 24) const
    {
        // sy sums the canvas y, not the flipped picture row, so the mean can be compared directly
        // with canvas positions.
        double sx = 0, sy = 0;
        int n = 0;
        const engine::Rect r = _rect.worldRect();
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(surface->h, static_cast<int>(r.yMax()));
             ++y)
            for (int x = std::max(0, static_cast<int>(r.x));
                 x < std::min(surface->w, static_cast<int>(r.xMax())); ++x)
                if (Near(PixelAt(x, surface->h - 1 - y), _colour, _tolerance))
                    sx += x, sy += y, ++n;
        return n > 0 ? engine::Vector2{static_cast<float>(sx / n), static_cast<float>(sy / n)}
                     : engine::Vector2{-1, -1};
    }

private:
    struct Rgb
    {
        int r, g, b;
    };

    Rgb PixelAt(int _x, int _y) const
    {
        Uint32 p = 0;
        // Rows lie pitch bytes apart, which can be more than the width needs. Coordinates are not
        // checked here; callers keep them inside the picture.
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + _y * surface->pitch;
        std::memcpy(&p, row + _x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        return {r, g, b};
    }

    static bool Near(Rgb _p, const engine::Color& _c, int _tolerance)
    {
        // Channels from 0 to 1 are scaled and rounded: 0.5 becomes 128, so a tolerance of 24
        // accepts 104 to 152. All three channels must match.
        return std::abs(_p.r - static_cast<int>(_c.r * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.g - static_cast<int>(_c.g * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.b - static_cast<int>(_c.b * 255 + 0.5f)) <= _tolerance;
    }

    // Owned by this object and null when loading failed.
    SDL_Surface* surface = nullptr;
};
