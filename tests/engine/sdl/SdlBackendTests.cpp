#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "SdlTestScene.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/ScreenCapture.h"

// SDL's video start-up leaves a few hundred small allocations inside the graphics libraries it loads and
// unloads again; once unloaded, the leak checker can no longer tell whose they are. Leaks are checked
// in every other test program, which covers the engine code this one uses.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using namespace engine;
namespace fs = std::filesystem;

// Remembers what the game would have seen of the keyboard during each frame.
class KeyWatcher : public Behaviour
{
public:
    int backPresses = 0;
    int pPresses = 0;

protected:
    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::Escape))
            ++backPresses;
        if (Input::GetKeyDown(KeyCode::P))
            ++pPresses;
    }
};

struct Rgb
{
    int r, g, b;
};

class SdlBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No display and no sound card needed: CI renders offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        // One folder per process: the same test may run at once from another build on the machine.
        folder =
            fs::temp_directory_path() /
            ("dragrace-sdl-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        backend.Close();
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
        fs::remove_all(folder);
    }

    void Open(int _w = 1280, int _h = 720)
    {
        SdlBackend::Options o;
        o.offscreen = true;
        o.width = _w;
        o.height = _h;
        o.hidden = true;
        o.paced = false;
        o.screenshotFolder = (folder / "Screenshots").string();
        ASSERT_TRUE(backend.Open(o)) << SDL_GetError();
    }

    static Rgb PixelAt(SDL_Surface* _s, int _x, int _y)
    {
        Uint32 p = 0;
        const Uint8* row = static_cast<const Uint8*>(_s->pixels) + _y * _s->pitch;
        std::memcpy(&p, row + _x * _s->format->BytesPerPixel, _s->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(p, _s->format, &r, &g, &b);
        return {r, g, b};
    }

    static bool Near(Rgb _p, Color _c, int _tolerance = 8)
    {
        return std::abs(_p.r - static_cast<int>(_c.r * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.g - static_cast<int>(_c.g * 255 + 0.5f)) <= _tolerance &&
               std::abs(_p.b - static_cast<int>(_c.b * 255 + 0.5f)) <= _tolerance;
    }

    void Push(SDL_Event _e) { ASSERT_EQ(SDL_PushEvent(&_e), 1) << SDL_GetError(); }
    void PushMouse(Uint32 _type, int _x, int _y)
    {
        SDL_Event e{};
        e.type = _type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = _x;
        e.button.y = _y;
        e.button.state = _type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void PushKey(SDL_Keycode _key, SDL_Scancode _scancode, bool _down)
    {
        SDL_Event e{};
        e.type = _down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = _key;
        e.key.keysym.scancode = _scancode;
        e.key.state = _down ? SDL_PRESSED : SDL_RELEASED;
        Push(e);
    }
    void PushWindow(SDL_WindowEventID _event)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = _event;
        Push(e);
    }

    SdlBackend backend;
    fs::path folder;
};

TEST_F(SdlBackendTest, ScreenshotOfTheTestSceneShowsTheButtonTheCarAndTheStrip)
{
    Open();
    SdlTestScene scene;
    scene.Build();
    EXPECT_EQ(backend.Run(3), 3);
    fs::path png = folder / "scene.png";
    ASSERT_TRUE(backend.SaveScreenshot(png.string()));

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);

    // The button: 420 x 140 reference units at 160 above the bottom centre, at 720 / 1080 scale.
    const float scale = 720.0f / 1080.0f;
    int cx = 640, cy = 720 - static_cast<int>(160 * scale);
    int halfW = static_cast<int>(210 * scale), halfH = static_cast<int>(70 * scale);
    for (int dx : {-halfW + 12, halfW - 12})
        for (int dy : {-halfH + 10, halfH - 10})
            EXPECT_TRUE(Near(PixelAt(shot, cx + dx, cy + dy), SdlTestScene::ButtonColour))
                << "button pixel at " << cx + dx << "," << cy + dy;
    // The label: white pixels inside the button.
    int white = 0;
    for (int y = cy - halfH; y < cy + halfH; ++y)
        for (int x = cx - halfW; x < cx + halfW; ++x)
        {
            Rgb p = PixelAt(shot, x, y);
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_GT(white, 200);
    // The car reads as red, and the strip under and ahead of it as grey.
    int red = 0, grey = 0;
    for (int y = 200; y < 560; y += 2)
        for (int x = 300; x < 980; x += 2)
        {
            Rgb p = PixelAt(shot, x, y);
            red += p.r > 120 && p.g < 60 && p.b < 60;
            grey += std::abs(p.r - p.g) < 10 && std::abs(p.g - p.b) < 14 && p.r > 30 && p.r < 140;
        }
    EXPECT_GT(red, 2000);
    EXPECT_GT(grey, 2000);
    SDL_FreeSurface(shot);
    EXPECT_NE(SystemInfo::graphicsDeviceName().find("SDL"), std::string::npos);
}

// A needle turned about its pivot is drawn turned: a bar pointing left from the centre of the screen
// points up and left once turned an eighth of a turn clockwise.
TEST_F(SdlBackendTest, ATurnedImageIsDrawnTurnedAboutItsPivot)
{
    Open();
    SdlTestScene scene;
    scene.Build();
    scene.button->gameObject()->SetActive(false);
    auto* needleGo = GameObject::CreateWith<RectTransform>("Needle", scene.canvas->transform());
    auto* needle = static_cast<RectTransform*>(needleGo->transform());
    needle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    needle->SetPivot({1.0f, 0.5f});
    needle->SetAnchoredPosition({0, 0});
    needle->SetSizeDelta({300, 24});
    const Color green{0.1f, 0.9f, 0.2f, 1};
    needleGo->AddComponent<Image>()->color = green;

    auto countGreen = [&](const char* _file, int _x0, int _y0, int _x1, int _y1)
    {
        fs::path png = folder / _file;
        EXPECT_TRUE(backend.SaveScreenshot(png.string()));
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (loaded == nullptr)
            return -1;
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        int count = 0;
        for (int y = _y0; y < _y1; ++y)
            for (int x = _x0; x < _x1; ++x)
                count += Near(PixelAt(shot, x, y), green, 12);
        SDL_FreeSurface(shot);
        return count;
    };
    // The screen's centre is (640, 360); 300 reference units are 200 pixels at 720 / 1080.
    backend.Run(1);
    EXPECT_GT(countGreen("left.png", 460, 350, 630, 370), 2000) << "pointing left";
    EXPECT_EQ(countGreen("left-above.png", 630, 160, 650, 340), 0);
    needle->SetLocalEulerAngles({0, 0, -45});
    backend.Run(1);
    EXPECT_LT(countGreen("turned-left.png", 460, 350, 630, 370), 200) << "no longer pointing left";
    EXPECT_GT(countGreen("turned-diagonal.png", 560, 280, 580, 300), 250) << "pointing up and left";
    EXPECT_EQ(countGreen("turned-corner.png", 500, 330, 520, 350), 0) << "not the upright box around it";
}

TEST_F(SdlBackendTest, AWindowOfAnotherShapeIsLetterboxedToTheReferenceAspect)
{
    unsetenv("SDL_VIDEODRIVER"); // the offscreen option alone is enough
    Open(1000, 1000);
    EXPECT_EQ(backend.contentWidth(), 1000);
    EXPECT_EQ(backend.contentHeight(), 563);
    EXPECT_EQ(backend.contentY(), (1000 - 563) / 2);
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(Screen::height(), 563);
    SdlTestScene scene;
    scene.Build();
    backend.Run(1);
    fs::path png = folder / "box.png";
    ASSERT_TRUE(backend.SaveScreenshot(png.string()));
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1000);
    EXPECT_EQ(shot->h, 563);
    SDL_FreeSurface(shot);
}

TEST_F(SdlBackendTest, TheMousePressesTheButtonAndEscapeOrBackIsTheBackKey)
{
    Open();
    SdlTestScene scene;
    scene.Build();
    auto* keys = GameObject::Create("Keys")->AddComponent<KeyWatcher>();
    backend.Run(1);

    int bx = 640, by = 720 - static_cast<int>(160 * 720.0f / 1080.0f);
    PushMouse(SDL_MOUSEBUTTONDOWN, bx, by);
    backend.RunFrame();
    PushMouse(SDL_MOUSEBUTTONUP, bx, by);
    backend.RunFrame();
    EXPECT_EQ(scene.clicks, 1);
    // A press on the sky misses the button.
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    backend.RunFrame();
    PushMouse(SDL_MOUSEBUTTONUP, 100, 100);
    backend.RunFrame();
    EXPECT_EQ(scene.clicks, 1);

    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    backend.RunFrame();
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    PushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, true);
    backend.RunFrame();
    PushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, false);
    PushKey(SDLK_p, SDL_SCANCODE_P, true);
    backend.RunFrame();
    backend.RunFrame();
    EXPECT_EQ(keys->backPresses, 2);
    EXPECT_EQ(keys->pPresses, 1);
}

TEST_F(SdlBackendTest, WindowFocusAndMinimiseAreApplicationFocusAndPause)
{
    Open();
    backend.Run(1);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    backend.RunFrame();
    EXPECT_FALSE(Application::isFocused());
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    backend.RunFrame();
    EXPECT_TRUE(Application::isPaused());
    // A minimised window, like an app in the background, runs no game frames.
    const int before = Time::frameCount();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(backend.RunFrame());
    EXPECT_EQ(Time::frameCount(), before);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend.RunFrame();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Time::frameCount(), before + 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(backend.RunFrame());
}

TEST_F(SdlBackendTest, F12AndCaptureRequestsWritePngs)
{
    Open();
    SdlTestScene scene;
    scene.Build();
    backend.Run(1);
    PushKey(SDLK_F12, SDL_SCANCODE_F12, true);
    backend.RunFrame();
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(folder / "Screenshots"))
        shots += entry.path().extension() == ".png";
    EXPECT_EQ(shots, 1);

    ScreenCapture::CaptureScreenshot((folder / "Screenshots" / "Screenshot-0.png").string());
    backend.RunFrame();
    EXPECT_TRUE(fs::exists(folder / "Screenshots" / "Screenshot-0.png"));
    EXPECT_TRUE(ScreenCapture::Pending().empty());
}

TEST_F(SdlBackendTest, SoundsPlayOrStaySilentWithoutFailing)
{
    Open();
    auto* go = GameObject::Create("Car");
    auto* engineSound = go->AddComponent<AudioSource>();
    engineSound->clip = AudioClipLibrary::Get("engineHumClip");
    engineSound->loop = true;
    engineSound->Play();
    auto* sfx = go->AddComponent<AudioSource>();
    sfx->PlayOneShot(AudioClipLibrary::Get("buttonPress"));
    backend.Run(3);
    engineSound->pitch = 2.0f;
    backend.Run(2);
    EXPECT_TRUE(engineSound->isPlaying());
    engineSound->Pause();
    backend.Run(1);
    Destroy(go);
    backend.Run(2);
    EXPECT_FALSE(Debug::HistoryContains("SdlBackend:"));
}

TEST_F(SdlBackendTest, TheTargetFrameRateIsHonouredWhenPaced)
{
    SdlBackend::Options o;
    o.hidden = true;
    o.audio = false;
    ASSERT_TRUE(backend.Open(o));
    Time::SetTargetFrameRate(30);
    backend.RunFrame(); // the first frame starts the clock
    auto start = std::chrono::steady_clock::now();
    backend.Run(6);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Pacing only ever holds frames back: each frame's turn comes at least one interval after the one
    // before, and the first turn after the clock was read is at most one interval early (two with the
    // thread held up in between), so this floor holds however loaded the machine is. No ceiling: a
    // loaded machine may draw as slowly as it likes.
    EXPECT_GE(seconds, 4.0 / 30.0);
}

} // namespace
