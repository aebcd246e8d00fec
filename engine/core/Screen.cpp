/*
 * Changes the shared screen state and tells listeners about it. The setters here store the value
 * first and raise changed() last, so listeners read the new state. SetSize skips the event when
 * the size stays the same; Reset restores the starting values and raises it regardless.
 */
#include "engine/core/Screen.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine
{
namespace
{
// Exists for its side effect: the hook is registered during static initialisation, and the comma
// expression supplies the value.
[[maybe_unused]] const bool registeredReset = (Engine::AddResetHook([] { Screen::Reset(); }), true);
}

void Screen::SetSize(int _width, int _height)
{
    _width = _width < 1 ? 1 : _width;
    _height = _height < 1 ? 1 : _height;
    if (_width == screenWidth && _height == screenHeight)
        return;
    screenWidth = _width;
    screenHeight = _height;
    changed().Invoke();
}

Rect Screen::safeArea()
{
    return safe ? *safe : Rect(0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
}

void Screen::SetSafeArea(Rect _area)
{
    safe = _area;
    changed().Invoke();
}

void Screen::ClearSafeArea()
{
    safe.reset();
    changed().Invoke();
}

void Screen::SetCutouts(std::vector<Rect> _cutouts)
{
    cutoutList = std::move(_cutouts);
    changed().Invoke();
}

void Screen::SetOrientation(ScreenOrientation _orientation)
{
    screenOrientation = _orientation;
    changed().Invoke();
}

Event<>& Screen::changed()
{
    // Built on first use, so subscribing works even during another source file's static
    // initialisation.
    static Event<> event;
    return event;
}

void Screen::Reset()
{
    screenWidth = 1920;
    screenHeight = 1080;
    screenDpi = 96.0f;
    safe.reset();
    cutoutList.clear();
    screenOrientation = ScreenOrientation::LandscapeLeft;
    // Listeners belong to the objects the reset just destroyed; they unsubscribe themselves, and the
    // canvases of the next run size themselves on creation.
    changed().Invoke();
}

} // namespace engine
