#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Rect.h"

namespace engine
{

enum class ScreenOrientation
{
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// The display the game draws to, in pixels with the origin at the bottom left. Backends set it from
// the window or device; tests set it directly. Starts as a 1920 x 1080 landscape screen.
class Screen
{
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    // Sizes below one pixel are raised to one, so nothing divides by zero.
    static void SetSize(int _width, int _height);

    static float dpi() { return screenDpi; }
    static void SetDpi(float _dpi) { screenDpi = _dpi; }

    // The whole screen unless a safe area was set.
    static Rect safeArea();
    static void SetSafeArea(Rect _area);
    static void ClearSafeArea();

    static const std::vector<Rect>& cutouts() { return cutoutList; }
    static void SetCutouts(std::vector<Rect> _cutouts);

    static ScreenOrientation orientation() { return screenOrientation; }
    static void SetOrientation(ScreenOrientation _orientation);

    // Raised after any change of size, safe area, cut-outs or orientation.
    static Event<>& changed();

    static void Reset();

private:
    static inline int screenWidth = 1920;
    static inline int screenHeight = 1080;
    static inline float screenDpi = 96.0f;
    static inline std::optional<Rect> safe;
    static inline std::vector<Rect> cutoutList;
    static inline ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
};

} // namespace engine
