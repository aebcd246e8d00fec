/*
 * Runs the game in an SDL window. Open builds the window, the renderer and the drawing helpers;
 * RunFrame then does one round of events, engine frame, sound, drawing and pacing; Close takes
 * everything down. The picture is drawn into a texture of the reference shape, which Layout sizes
 * and Draw copies centred into the window, so mouse positions and screenshots refer to that
 * rectangle and not to the whole window. While the service overlay is up, it gets each event
 * before the game does.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <thread>

#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlCanvasRenderer.h"
#include "engine/backend/sdl/SdlKeyMap.h"
#include "engine/backend/sdl/SdlServiceOverlay.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlWorldRenderer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SaveFolder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/world/ScreenCapture.h"

namespace engine
{
namespace
{
int MouseButtonIndex(Uint8 _button)
{
    // The result indexes pointerDown; PollEvents drops a button that gives -1.
    switch (_button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

SdlBackend::SdlBackend() = default;

SdlBackend::~SdlBackend()
{
    Close();
}

bool SdlBackend::Open(const Options& _options)
{
    // An open window is kept, with the options it was opened with.
    if (window)
        return true;
    options = _options;
    // SDL picks its video driver during initialisation, so the hint has to come first.
    if (options.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        Debug::LogError(std::string("SdlBackend: no video: ") + SDL_GetError());
        return false;
    }
    std::string title = options.title.empty() ? Application::productName() : options.title;
    Uint32 flags = (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height), flags);
    if (!window)
    {
        Debug::LogError(std::string("SdlBackend: no window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    // Without a display there is nothing to accelerate, and SDL's own software drawing beats an emulated
    // graphics card there; an explicit choice in SDL_RENDER_DRIVER still wins.
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string(video) == "offscreen" && !SDL_GetHint(SDL_HINT_RENDER_DRIVER))
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Remembers that the hint was set here, so Close resets it and leaves a choice made
        // elsewhere alone.
        renderHintSet = true;
    }
    // Software drawing presents through the window's surface; SDL would otherwise push that surface
    // through a second, emulated graphics renderer every frame, which costs both time and tens of
    // megabytes.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && std::string(driver) == "software" && !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        framebufferHintSet = true;
    }
    // Target textures are asked for because each frame is drawn into frameTexture before it
    // reaches the window. The software renderer is the second try.
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
    {
        Debug::LogError(std::string("SdlBackend: no renderer: ") + SDL_GetError());
        // Close copes with a half-built backend: the helpers are still null at this point, and the
        // window is destroyed.
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        SystemInfo::SetGraphicsDeviceName(std::string("SDL ") + info.name);

    text = std::make_unique<SdlTextCache>(renderer);
    sprites = std::make_unique<SdlSpriteCache>(renderer);
    // The renderers are built on the text and sprite caches, so the caches are made first.
    world = std::make_unique<SdlWorldRenderer>(renderer, *sprites);
    canvas = std::make_unique<SdlCanvasRenderer>(renderer, *text, *sprites);
    overlay = std::make_unique<SdlServiceOverlay>(renderer, *text);
    // Made even when sound is off, so RunFrame can call Update without a check.
    audio = std::make_unique<SdlAudioOutput>();
    // These hooks belong to the whole program. A drawing-only backend leaves them alone, and Close
    // skips them on the same condition.
    if (!options.drawingOnly)
    {
        SdlServiceOverlay::UseWindowModes();
        if (options.audio)
            audio->Open();
        Application::SetUrlOpener(
            [](const std::string& _url)
            {
                if (SDL_OpenURL(_url.c_str()) != 0)
                    Debug::LogWarning("Could not open " + _url + ": " + SDL_GetError());
            });
        ScreenCapture::SetWriter([this](const std::string& _path) { return SaveScreenshot(_path); });
    }
    Layout();
    quit = false;
    // Makes RunFrame draw its first frame and give it a fixed time step, since there is no earlier
    // frame to measure from.
    drawnOnce = false;
    lastFrame = std::chrono::steady_clock::now();
    nextFrame = lastFrame;
    return true;
}

void SdlBackend::Close()
{
    // A second call, such as the destructor's after an explicit Close, ends here.
    if (!window && !renderer)
        return;
    if (!options.drawingOnly)
    {
        Application::SetUrlOpener(nullptr);
        // The writer captures this object and would otherwise outlive it.
        ScreenCapture::SetWriter(nullptr);
        SdlServiceOverlay::UseHeadlessModes();
    }
    // Taken down in the reverse of the order in Open, so the renderers go before the caches they
    // were given.
    audio.reset();
    overlay.reset();
    canvas.reset();
    world.reset();
    sprites.reset();
    text.reset();
    // Must come before the renderer goes: SDL_DestroyRenderer frees its textures, and this pointer
    // would then be dead.
    if (frameTexture)
        SDL_DestroyTexture(frameTexture);
    frameTexture = nullptr;
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    if (window)
        SDL_DestroyWindow(window);
    window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Hints set for this window only; the next one decides again.
    if (renderHintSet)
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (framebufferHintSet)
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    framebufferHintSet = false;
    if (options.offscreen)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    renderHintSet = false;
}

void SdlBackend::Layout()
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // At least one pixel each way, so the texture below never gets a zero size.
    w = std::max(w, 1);
    h = std::max(h, 1);
    // The largest rectangle of the reference shape that fits, centred.
    float aspect = options.referenceAspect > 0.0f ? options.referenceAspect : 16.0f / 9.0f;
    // Full width is tried first, then full height if that is too tall. At 16:9, a 1600x1000 window
    // gives 1600x900 with viewY 50; a 2000x900 window would need a height of 1125, so it gives
    // 1600x900 with viewX 200.
    int cw = w, ch = static_cast<int>(std::lround(w / aspect));
    if (ch > h)
    {
        ch = h;
        cw = static_cast<int>(std::lround(h * aspect));
    }
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    // The position is left out on purpose: growing a 1600x1000 window to 1600x1100 only moves
    // viewY from 50 to 100, and the texture and the Screen size stay as they are.
    bool resized = cw != viewW || ch != viewH;
    viewW = cw;
    viewH = ch;
    viewX = (w - cw) / 2;
    viewY = (h - ch) / 2;
    if (resized || !frameTexture)
    {
        if (frameTexture)
            SDL_DestroyTexture(frameTexture);
        frameTexture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewW, viewH);
        if (!frameTexture)
            Debug::LogError(std::string("SdlBackend: no frame texture: ") + SDL_GetError());
        else
            // The frame is opaque: copied to the window as it stands, not blended pixel by pixel.
            SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
        Screen::SetSize(viewW, viewH);
    }
}

void SdlBackend::PollEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
    {
        if (overlay->Active())
        {
            // What the game held when the overlay came up is let go, so nothing stays pressed underneath.
            if (!covered)
            {
                Input::CancelAll();
                std::fill(std::begin(pointerDown), std::end(pointerDown), false);
            }
            // Set at the first event after the overlay comes up, so the release above happens once
            // and not at every event.
            covered = true;
            // An event the overlay turns down goes on to the switch below, just as when the
            // overlay is not up.
            if (overlay->HandleEvent(e, viewX, viewY, viewW, viewH))
                continue;
        }
        else
            covered = false;
        switch (e.type)
        {
        case SDL_QUIT:
            // The loop still empties the queue; RunFrame looks at the flag afterwards and runs no
            // further engine frame.
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::SetFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // The releases of held keys and buttons may go to another window from now on, so
                // they are let go here. pointerDown is cleared with them because mouse motion
                // reports its first entry.
                Input::CancelAll();
                std::fill(std::begin(pointerDown), std::end(pointerDown), false);
                Application::SetFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Input::CancelAll();
                std::fill(std::begin(pointerDown), std::end(pointerDown), false);
                Application::SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                Application::SetPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                // SDL can send both events for one resize; the second call finds the same size and
                // keeps the texture.
                Layout();
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        {
            // A held key counts as one press, so the system's key repeats are dropped.
            if (e.key.repeat)
                break;
            bool down = e.type == SDL_KEYDOWN;
            // F12 is not used up here; it goes on to the key map like other keys.
            if (down && e.key.keysym.sym == SDLK_F12)
                SaveF12Screenshot();
            if (auto key = SdlKeyMap::FromSdl(e.key.keysym.sym, e.key.keysym.scancode))
                Input::InjectKey(*key, down);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        {
            int button = MouseButtonIndex(e.button.button);
            if (button < 0)
                break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            pointerDown[button] = down;
            // SDL counts y down from the window's top, the game up from the bottom of the view.
            // With viewY 50 and viewH 900, window y 150 becomes 800. A point in the black bars
            // falls outside the view: y 20 becomes 930.
            Vector2 p{static_cast<float>(e.button.x - viewX),
                      static_cast<float>(viewH - (e.button.y - viewY))};
            Input::InjectPointer(p, down, button);
            break;
        }
        case SDL_MOUSEMOTION:
        {
            Vector2 p{static_cast<float>(e.motion.x - viewX),
                      static_cast<float>(viewH - (e.motion.y - viewY))};
            // Motion is passed on as button 0 with its present state, so a drag stays pressed
            // while it moves.
            Input::InjectPointer(p, pointerDown[0], 0);
            break;
        }
        default:
            break;
        }
    }
}

// False means the caller should stop: there is no window, or a quit was asked for. A paused round
// returns true without an engine frame.
bool SdlBackend::RunFrame()
{
    if (!window)
        return false;
    PollEvents();
    if (quit || Engine::QuitRequested())
        return false;
    if (Engine::IsPaused())
    {
        // A minimised window runs no frames; poll for the event that restores it without spinning, and
        // count the time away as no frame time.
        SDL_Delay(10);
        lastFrame = std::chrono::steady_clock::now();
        nextFrame = lastFrame;
        return true;
    }

    int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    auto now = std::chrono::steady_clock::now();
    // The first frame and unpaced runs use this fixed step, 1/60 s by default, so an unpaced run
    // does not depend on the machine's speed.
    double dt = 1.0 / target;
    if (options.paced && drawnOnce)
        dt = std::clamp(std::chrono::duration<double>(now - lastFrame).count(), 0.0, 0.1);
    lastFrame = now;

    if (Application::sleepTimeout() == SleepTimeout::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();

    Engine::Frame(dt);
    // Runs after the engine frame, so sounds follow what the sources were told during it.
    audio->Update();
    // The first frame is drawn whatever the render interval says, or the window would start
    // without a picture. An active overlay is also redrawn every frame.
    if (Time::ShouldRenderThisFrame() || !drawnOnce || overlay->Active())
    {
        Draw();
        SDL_RenderPresent(renderer);
    }
    // Comes after drawing because the writer set in Open reads frameTexture, which now holds the
    // newest picture.
    ScreenCapture::TakePending();
    Pace();
    return !(quit || Engine::QuitRequested());
}

// A negative count runs until RunFrame returns false. Paused rounds are counted; the round that
// ends the run is not.
int SdlBackend::Run(int _frames)
{
    int run = 0;
    while ((_frames < 0 || run < _frames) && RunFrame())
        ++run;
    return run;
}

void SdlBackend::Draw()
{
    if (!renderer)
        return;
    SDL_SetRenderTarget(renderer, frameTexture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Later layers cover earlier ones: the world lies at the back and the overlay on top.
    world->Draw(viewW, viewH);
    canvas->Draw(viewW, viewH);
    overlay->Draw(viewW, viewH);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // This second clear paints the bars around the picture black.
    SDL_RenderClear(renderer);
    SDL_Rect dst{viewX, viewY, viewW, viewH};
    SDL_RenderCopy(renderer, frameTexture, nullptr, &dst);
    drawnOnce = true;
}

bool SdlBackend::SaveScreenshot(const std::string& _path)
{
    if (!renderer || !frameTexture)
        return false;
    // Before the first frame the texture holds no picture yet, so one is drawn for the shot.
    if (!drawnOnce)
        Draw();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, viewW, viewH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    // SDL reads pixels from the current target, so the texture is bound for the read and the
    // window restored after it. The image is therefore viewW by viewH, without the bars.
    SDL_SetRenderTarget(renderer, frameTexture);
    int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(renderer, nullptr);
    bool ok = read == 0;
    if (ok)
    {
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(_path).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(surface, _path.c_str()) == 0;
    }
    if (!ok)
        Debug::LogError("SdlBackend: could not save " + _path + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

void SdlBackend::SaveF12Screenshot()
{
    std::filesystem::path folder = options.screenshotFolder.empty()
                                       ? SaveFolder::Path() / "Screenshots"
                                       : std::filesystem::path(options.screenshotFolder);
    std::time_t t = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    std::filesystem::path file = folder / ("screenshot-" + std::string(stamp) + ".png");
    // The stamp counts whole seconds, so a second shot within the same second gets "-1" after the
    // stamp, the next "-2", and no file is overwritten.
    for (int n = 1; std::filesystem::exists(file); ++n)
        file = folder / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    if (SaveScreenshot(file.string()))
        Debug::Log("Screenshot saved to " + file.string());
}

void SdlBackend::Pace()
{
    if (!options.paced)
        return;
    int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / target));
    auto now = std::chrono::steady_clock::now();
    // Counted from the last deadline, not from now, so small delays even out: after a frame that
    // woke 3 ms late, the next wait is 3 ms shorter.
    nextFrame += interval;
    // Fallen behind (a slow frame, a breakpoint): start counting again from now.
    if (nextFrame < now - interval)
        nextFrame = now;
    std::this_thread::sleep_until(nextFrame);
}

} // namespace engine
