#pragma once
#include <chrono>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

union SDL_Event;
struct SDL_Renderer;

namespace engine
{

class SdlTextCache;

// What the advert and consent stand-ins put on the window: a shown advert covers everything with a
// countdown and a close button; a consent form waiting for its answer is a small dialog. While either is
// up it takes the mouse and the keys, so nothing reaches the game underneath.
class SdlServiceOverlay
{
public:
    // How long a shown advert stays up in the window before it ends by itself.
    static constexpr int AdvertSeconds = 5;

    SdlServiceOverlay(SDL_Renderer* _renderer, SdlTextCache& _text);

    // The stand-ins as a window wants them: adverts last a few seconds, the consent form waits for the
    // dialog. The headless modes come back when the window closes, so no form waits for a dialog never drawn.
    static void UseWindowModes();
    static void UseHeadlessModes();

    bool Active() const;
    // True when the event was the overlay's (pointer and keys while it is up); _viewX, _viewY, _viewW,
    // _viewH: the drawing area in window pixels.
    bool HandleEvent(const SDL_Event& _event, int _viewX, int _viewY, int _viewW, int _viewH);
    void Draw(int _width, int _height);

    // The buttons in a drawing area of that size, in pixels from its top left (y down).
    static Rect CloseButton(int _width, int _height);
    static Rect AcceptButton(int _width, int _height);
    static Rect DeclineButton(int _width, int _height);

private:
    enum class Target
    {
        None,
        Close,
        Accept,
        Decline
    };

    Target TargetAt(float _x, float _y, int _width, int _height) const;
    void Press(Target _target);
    void DrawLabel(const char* _label, float _centreX, float _centreY, float _size, bool _bold,
                   Color _colour);

    SDL_Renderer* renderer;
    SdlTextCache& text;
    Target pressed = Target::None;
    std::optional<std::chrono::steady_clock::time_point> advertSince;
};

} // namespace engine
