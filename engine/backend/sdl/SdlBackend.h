#pragma once
#include <chrono>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class SdlAudioOutput;
class SdlCanvasRenderer;
class SdlServiceOverlay;
class SdlTextCache;
class SdlSpriteCache;
class SdlWorldRenderer;

// The desktop window. Each RunFrame polls the window's events into the engine's input, focus and
// pause, runs one engine frame, draws the world from the main camera and the canvas over it, presents,
// and waits for the target frame rate. Works with SDL's offscreen video driver, so a screenshot can be
// taken without a display.
class SdlBackend
{
public:
    struct Options
    {
        int width = 1280;
        int height = 720;
        std::string title; // the product name when empty
        // The drawing keeps this width / height; the rest of the window is black bars.
        float referenceAspect = 16.0f / 9.0f;
        bool resizable = true;
        bool hidden = false;
        // Draw without a display (SDL's offscreen video driver), e.g. for a screenshot in CI.
        bool offscreen = false;
        // Open the sound device when there is one (none is not an error).
        bool audio = true;
        // Sleep to Time::targetFrameRate (or 60 fps when it is -1); off runs frames as fast as possible.
        bool paced = true;
        // Only draws (the headless runner's pictures): leaves the services' timing, link opening and
        // the game's screenshot requests to whoever runs the frames.
        bool drawingOnly = false;
        // Where F12 puts its screenshots; the save folder's "Screenshots" when empty.
        std::string screenshotFolder;
    };

    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False, with the reason logged, when no window could be made.
    bool Open(const Options& _options);
    bool Open() { return Open(Options{}); }
    void Close();
    bool isOpen() const { return window != nullptr; }

    // One frame. False once the game asked to quit or the window was closed.
    bool RunFrame();
    // Runs frames until quit, or _frames of them when it is 0 or more; returns the frames run.
    int Run(int _frames = -1);

    // Writes the last drawn frame (the letterboxed picture, without the bars) as a PNG.
    bool SaveScreenshot(const std::string& _path);
    // Draws the current state without running a frame (for a screenshot of a just-built scene).
    void Draw();

    // The drawing area inside the window, in window pixels.
    int contentX() const { return viewX; }
    int contentY() const { return viewY; }
    int contentWidth() const { return viewW; }
    int contentHeight() const { return viewH; }

private:
    void PollEvents();
    void Layout();
    void Pace();
    void SaveF12Screenshot();

    Options options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The frame is drawn into this, so a screenshot can be read back at any time.
    SDL_Texture* frameTexture = nullptr;
    std::unique_ptr<SdlTextCache> text;
    std::unique_ptr<SdlSpriteCache> sprites;
    std::unique_ptr<SdlWorldRenderer> world;
    std::unique_ptr<SdlCanvasRenderer> canvas;
    std::unique_ptr<SdlAudioOutput> audio;
    std::unique_ptr<SdlServiceOverlay> overlay;
    int viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    bool pointerDown[3] = {false, false, false};
    // An advert or consent dialog is over the game and has its input.
    bool covered = false;
    bool quit = false;
    bool renderHintSet = false;
    bool framebufferHintSet = false;
    bool drawnOnce = false;
    std::chrono::steady_clock::time_point lastFrame{};
    std::chrono::steady_clock::time_point nextFrame{};
};

} // namespace engine
