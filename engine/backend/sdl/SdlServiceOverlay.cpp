/*
 * Puts an advert screen or a consent dialog over the drawing area and turns clicks and the back
 * key into calls on AdvertService and ConsentService, which hold what is showing. Mouse events go
 * from HandleEvent through TargetAt to Press. Draw and TargetAt take their button rectangles from
 * the same functions, so both must be given the same area size. Draw also has to run while no
 * advert is up, because that is when it clears the start of the countdown.
 */
#include "engine/backend/sdl/SdlServiceOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/sdl/SdlPainter.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ConsentService.h"

namespace engine
{
namespace
{
constexpr Color AdvertBackground{0.06f, 0.06f, 0.09f, 1.0f};
constexpr Color CloseColour{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color PanelColour{0.95f, 0.95f, 0.97f, 1.0f};
constexpr Color AcceptColour{0.10f, 0.55f, 0.30f, 1.0f};
constexpr Color DeclineColour{0.45f, 0.45f, 0.50f, 1.0f};

// Centred by halving what is left over: an area of 1000 by 600 gives a panel 420 by 204 at (290,
// 198). Both buttons are placed from it.
Rect Panel(int _width, int _height)
{
    float w = _width * 0.42f, h = _height * 0.34f;
    return {(_width - w) * 0.5f, (_height - h) * 0.5f, w, h};
}

void Fill(SdlPainter& _painter, const Rect& _r, Color _colour)
{
    _painter.FillRoundedRect(_r.x, _r.y, _r.width, _r.height, std::min(_r.width, _r.height) * 0.2f, _colour);
}
} // namespace

SdlServiceOverlay::SdlServiceOverlay(SDL_Renderer* _renderer, SdlTextCache& _text)
    : renderer(_renderer), text(_text)
{
}

// The settings live in the shared services, not in an overlay, so they hold until UseHeadlessModes
// replaces them.
void SdlServiceOverlay::UseWindowModes()
{
    AdvertService::Instance().SetShowDuration(std::chrono::seconds(AdvertSeconds));
    ConsentService::Instance().SetFormWaitsForAnswer(true);
}

void SdlServiceOverlay::UseHeadlessModes()
{
    AdvertService::Instance().SetShowDuration(std::chrono::milliseconds(0));
    ConsentService::Instance().SetFormWaitsForAnswer(false);
}

bool SdlServiceOverlay::Active() const
{
    return AdvertService::Instance().IsShowing() || ConsentService::Instance().IsFormShowing();
}

Rect SdlServiceOverlay::CloseButton(int _width, int _height)
{
    float size = _height * 0.09f, margin = _height * 0.03f;
    return {_width - size - margin, margin, size, size};
}

// Placed back from the panel's lower right corner. In the 420 by 204 panel the button is about 160
// by 49 and starts at x 516.8, y 328.6.
Rect SdlServiceOverlay::AcceptButton(int _width, int _height)
{
    Rect panel = Panel(_width, _height);
    float w = panel.width * 0.38f, h = panel.height * 0.24f;
    return {panel.xMax() - w - panel.width * 0.08f, panel.yMax() - h - panel.height * 0.12f, w, h};
}

// Takes row and size from the accept button, so the two stay level. The widths add up to 0.08 +
// 0.38 + 0.08 + 0.38 + 0.08 = 1 panel width, which leaves an equal gap between them.
Rect SdlServiceOverlay::DeclineButton(int _width, int _height)
{
    Rect accept = AcceptButton(_width, _height);
    Rect panel = Panel(_width, _height);
    return {panel.x + panel.width * 0.08f, accept.y, accept.width, accept.height};
}

// Takes a point relative to the drawing area. Without an advert it tests the dialog's buttons and
// doesn't ask whether a form is up; HandleEvent has checked Active first and Press checks the form
// again.
SdlServiceOverlay::Target SdlServiceOverlay::TargetAt(float _x, float _y, int _width, int _height) const
{
    Vector2 p{_x, _y};
    // A shown advert lies over the dialog, so only its own button can be reached.
    if (AdvertService::Instance().IsShowing())
        return CloseButton(_width, _height).Contains(p) ? Target::Close : Target::None;
    if (AcceptButton(_width, _height).Contains(p))
        return Target::Accept;
    if (DeclineButton(_width, _height).Contains(p))
        return Target::Decline;
    return Target::None;
}

void SdlServiceOverlay::Press(Target _target)
{
    // Checked again: the advert may have ended by itself between the press and the release.
    if (_target == Target::Close && AdvertService::Instance().IsShowing())
        AdvertService::Instance().CloseShownAdvert();
    else if (_target != Target::None && _target != Target::Close &&
             ConsentService::Instance().IsFormShowing())
        ConsentService::Instance().AnswerForm(_target == Target::Accept);
}

bool SdlServiceOverlay::HandleEvent(const SDL_Event& _event, int _viewX, int _viewY, int _viewW, int _viewH)
{
    if (!Active())
    {
        // Forgets a press whose release never came while the overlay was up, so it can't complete
        // on a later dialog.
        pressed = Target::None;
        return false;
    }
    switch (_event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // The other mouse buttons do nothing here but are still kept from the game.
        if (_event.button.button != SDL_BUTTON_LEFT)
            return true;
        Target at = TargetAt(static_cast<float>(_event.button.x - _viewX),
                             static_cast<float>(_event.button.y - _viewY), _viewW, _viewH);
        // A button acts on release, and only when the press began on it.
        if (_event.type == SDL_MOUSEBUTTONDOWN)
            pressed = at;
        else
        {
            // A press and release that both miss the buttons also match, as None, which Press
            // ignores.
            if (at == pressed)
                Press(at);
            pressed = Target::None;
        }
        return true;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        SDL_Keycode key = _event.key.keysym.sym;
        // Screenshots still work over an advert.
        if (key == SDLK_F12)
            return false;
        // The back key closes an advert; a consent form needs an answer.
        if (_event.type == SDL_KEYDOWN && !_event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK))
            Press(Target::Close);
        return true;
    }
    default:
        return false;
    }
}

// Centres the text on the given point. Without a texture nothing is drawn and the rest of the
// overlay still appears.
void SdlServiceOverlay::DrawLabel(const char* _label, float _centreX, float _centreY, float _size, bool _bold,
                                  Color _colour)
{
    Vector2 size;
    SDL_Texture* texture =
        text.Render(_label, std::max(1, static_cast<int>(std::lround(_size))), _bold, size);
    if (!texture)
        return;
    // The cached texture is white and shared by later draws of the same string, so tint and alpha
    // are set each time; the colour's own alpha is not used.
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(_colour.r * 255), static_cast<Uint8>(_colour.g * 255),
                           static_cast<Uint8>(_colour.b * 255));
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_FRect dst{_centreX - size.x * 0.5f, _centreY - size.y * 0.5f, size.x, size.y};
    SDL_RenderCopyF(renderer, texture, nullptr, &dst);
}

void SdlServiceOverlay::Draw(int _width, int _height)
{
    bool advert = AdvertService::Instance().IsShowing();
    // The start is taken on the first frame that draws the advert. It serves only the displayed
    // number; the service ends the advert by its own duration.
    if (!advert)
        advertSince.reset();
    else if (!advertSince)
        advertSince = std::chrono::steady_clock::now();
    bool consent = ConsentService::Instance().IsFormShowing();
    if (!advert && !consent)
        return;

    SdlPainter painter(renderer);
    float w = static_cast<float>(_width), h = static_cast<float>(_height);
    if (consent && !advert)
    {
        painter.FillRect(0, 0, w, h, Dim);
        Rect panel = Panel(_width, _height);
        Fill(painter, panel, PanelColour);
        DrawLabel("Advert consent", panel.center().x, panel.y + panel.height * 0.3f, h * 0.045f, true,
                  {0.1f, 0.1f, 0.12f, 1});
        Rect accept = AcceptButton(_width, _height), decline = DeclineButton(_width, _height);
        Fill(painter, accept, AcceptColour);
        Fill(painter, decline, DeclineColour);
        DrawLabel("Accept", accept.center().x, accept.center().y, accept.height * 0.45f, true,
                  Color::white());
        DrawLabel("Decline", decline.center().x, decline.center().y, decline.height * 0.45f, true,
                  Color::white());
    }
    if (advert)
    {
        painter.FillRect(0, 0, w, h, AdvertBackground);
        DrawLabel("Advert", w * 0.5f, h * 0.45f, h * 0.12f, true, Color::white());
        double shown = std::chrono::duration<double>(std::chrono::steady_clock::now() - *advertSince).count();
        // Rounding down the elapsed time shows 5 for the whole first second: 0.4 s gives 5, 2.7 s
        // gives 3, and from 5 s on it stays at 0.
        int left = std::max(0, AdvertSeconds - static_cast<int>(std::floor(shown)));
        DrawLabel(std::to_string(left).c_str(), w * 0.5f, h * 0.6f, h * 0.06f, false, CloseColour);
        Rect close = CloseButton(_width, _height);
        painter.FillCircle(close.center(), close.width * 0.5f, CloseColour);
        DrawLabel("X", close.center().x, close.center().y, close.height * 0.55f, true, AdvertBackground);
    }
}

} // namespace engine
