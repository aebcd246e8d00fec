/*
 * Checks that adverts and the consent dialog, drawn over the game's window, take clicks and the
 * back key while they show and hand them back afterwards. The fixture opens a hidden offscreen
 * window and builds a scene whose button fills the canvas, so the button's colour at a pixel tells
 * whether the game shows there, and its click count whether a tap got through. Tests queue SDL
 * events, run frames to have them handled, then read the services' state or a pixel of a saved
 * screenshot. Service reports reach handlers that raise atomic counters, which the tests poll
 * while running frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "SdlTestScene.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlServiceOverlay.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

// As in the window's other tests: SDL's graphics libraries leave allocations the leak checker cannot
// place once they are unloaded; every other test program checks leaks.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
using namespace engine;
namespace fs = std::filesystem;

// Stands in for game code that reads the back key: its count stays at 0 as long as the overlay
// keeps the key to itself.
class BackKeyWatcher : public Behaviour
{
public:
    int presses = 0;

protected:
    void Update() override
    {
        if (Input::GetKeyDown(KeyCode::Escape))
            ++presses;
    }
};

struct Rgb
{
    int r, g, b;
};

class SdlServiceOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        folder = fs::temp_directory_path() /
                 ("dragrace-overlay-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);

        SdlBackend::Options o;
        o.offscreen = true;
        o.width = 640;
        o.height = 360;
        o.hidden = true;
        o.paced = false;
        o.audio = false;
        // A failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(backend.Open(o)) << SDL_GetError();
        // The game's button fills the canvas, so any tap that got through would press it.
        scene.Build();
        static_cast<RectTransform*>(scene.button->transform())->StretchToParent();
        backend.Run(1);
    }
    void TearDown() override
    {
        backend.Close();
        Engine::ResetAll();
        Debug::SetEchoToStderr(true);
        fs::remove_all(folder);
    }

    // Runs frames until _done, for at most two seconds (the stand-ins answer on their own threads).
    bool RunUntil(const std::function<bool()>& _done)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!_done() && std::chrono::steady_clock::now() < until)
        {
            backend.RunFrame();
            // Frames are unpaced, so without this pause the loop would spin and leave the
            // answering threads less time to run.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so an answer that came during the last frame before the
        // deadline still counts.
        return _done();
    }

    void Click(const Rect& _button)
    {
        // Button rectangles are relative to the drawing area while mouse events are in window
        // coordinates, hence the added content offset.
        int x = backend.contentX() + static_cast<int>(_button.center().x);
        int y = backend.contentY() + static_cast<int>(_button.center().y);
        // Press and release each get a frame of their own, so the press has been handled before
        // the release is queued.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
        {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            backend.RunFrame();
        }
    }

    void PushKey(SDL_Keycode _key, SDL_Scancode _scancode, bool _down)
    {
        SDL_Event e{};
        e.type = _down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = _key;
        e.key.keysym.scancode = _scancode;
        e.key.state = _down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // The pixel at _x, _y of the drawing area as it was last drawn.
    Rgb PixelAt(float _x, float _y)
    {
        fs::path png = folder / "shot.png";
        backend.Draw();
        EXPECT_TRUE(backend.SaveScreenshot(png.string()));
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr);
        // ASSERT_NE cannot be used in a function that returns a value, so a failed load is
        // recorded above and leaves here before the null surface is touched.
        if (!loaded)
            return {-1, -1, -1};
        // SDL's RGB888 takes four bytes a pixel whatever the PNG was loaded as, which the copy
        // below relies on: x = 160 starts at byte 640 of its row.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        Uint32 p = 0;
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<int>(_y) * s->pitch;
        std::memcpy(&p, row + static_cast<int>(_x) * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        SDL_FreeSurface(s);
        return {r, g, b};
    }

    static bool IsButtonColour(Rgb _p)
    {
        Color c = SdlTestScene::ButtonColour;
        // The tolerance absorbs rounding: a channel of 0.5 becomes 127 and accepts 117 to 137.
        return std::abs(_p.r - static_cast<int>(c.r * 255)) <= 10 &&
               std::abs(_p.g - static_cast<int>(c.g * 255)) <= 10 &&
               std::abs(_p.b - static_cast<int>(c.b * 255)) <= 10;
    }

    // Loads and shows a rewarded advert, counting its closing reports.
    void ShowAdvert()
    {
        // Loading and showing both finish later, so each is waited for in turn. A failed ASSERT
        // leaves only this helper; the calling test carries on.
        AdvertService& adverts = AdvertService::Instance();
        adverts.SetReportHandler(
            [this](const AdvertReport& _report)
            {
                if (_report.kind == AdvertReportKind::Closed)
                    ++advertsClosed;
            });
        adverts.LoadRewarded("rewarded");
        ASSERT_TRUE(RunUntil([&] { return adverts.IsRewardedReady(); }));
        adverts.ShowRewarded();
        ASSERT_TRUE(RunUntil([&] { return adverts.IsShowing(); }));
    }

    int width() const { return backend.contentWidth(); }
    int height() const { return backend.contentHeight(); }

    SdlBackend backend;
    SdlTestScene scene;
    fs::path folder;
    // Atomic because reports can come on a service's thread while the test reads the counts.
    std::atomic<int> advertsClosed{0};
    std::atomic<int> formsClosed{0};
};

TEST_F(SdlServiceOverlayTest, AShownAdvertCoversTheCanvasAndItsCloseButtonClosesItWithoutPressingTheGame)
{
    Rect close = SdlServiceOverlay::CloseButton(width(), height());
    // Taken before the advert as a control: this spot, 10 pixels left of the close button, shows
    // the game's button now, so a different colour later must come from the advert.
    ASSERT_TRUE(IsButtonColour(PixelAt(close.x - 10, close.center().y)));
    ShowAdvert();

    // The advert lies over the canvas, its close button too.
    EXPECT_FALSE(IsButtonColour(PixelAt(close.x - 10, close.center().y)));
    EXPECT_FALSE(IsButtonColour(PixelAt(width() * 0.25f, height() * 0.8f)));
    Rgb closePixel = PixelAt(close.x + close.width * 0.15f, close.center().y);
    // The channels must sum to more than 540, an average above 180: 200, 190 and 180 make 570 and
    // pass.
    EXPECT_GT(closePixel.r + closePixel.g + closePixel.b, 3 * 180) << "the close button is light";

    // A press on the advert away from its button changes nothing.
    Click(Rect(width() * 0.25f, height() * 0.8f, 2, 2));
    backend.Run(2);
    EXPECT_TRUE(AdvertService::Instance().IsShowing());

    Click(close);
    // The closing report and the service's state are separate signals, so both are awaited before
    // the canvas is checked.
    EXPECT_TRUE(RunUntil([&] { return advertsClosed == 1 && !AdvertService::Instance().IsShowing(); }));
    backend.Run(2);
    EXPECT_EQ(scene.clicks, 0) << "a tap on the advert reached the canvas";
    EXPECT_TRUE(IsButtonColour(PixelAt(close.x - 10, close.center().y)));

    // With the advert gone the same tap is the game's again.
    Click(close);
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(SdlServiceOverlayTest, TheBackKeyClosesAShownAdvertAndDoesNotReachTheGame)
{
    // Added before the advert shows, so it is already watching during the frame that handles the
    // first press.
    auto* watcher = GameObject::Create("Keys")->AddComponent<BackKeyWatcher>();
    ShowAdvert();
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    backend.RunFrame();
    // Only queued here. If the advert has already closed, RunUntil runs no frame and this release
    // waits in the queue, still ahead of the second press below.
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    EXPECT_TRUE(RunUntil([&] { return advertsClosed == 1 && !AdvertService::Instance().IsShowing(); }));
    EXPECT_EQ(watcher->presses, 0);

    // Afterwards the key is the game's back key again.
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
    backend.RunFrame();
    EXPECT_EQ(watcher->presses, 1);
}

TEST_F(SdlServiceOverlayTest, TheConsentDialogAnswersWithTheButtonPressed)
{
    ConsentService& consent = ConsentService::Instance();
    // A fixture field: the last report comes on the service's thread, possibly after this body ends.
    consent.SetReportHandler(
        [this](const ConsentReport& _report)
        {
            if (_report.kind == ConsentReportKind::FormClosed)
                ++formsClosed;
        });
    struct Case
    {
        const char* name;
        Rect button;
        bool accept;
    };
    const Case cases[] = {{"Accept", SdlServiceOverlay::AcceptButton(width(), height()), true},
                          {"Decline", SdlServiceOverlay::DeclineButton(width(), height()), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each round starts from Required again, since the round before left the status at
        // Obtained.
        consent.SetStatus(ConsentStatus::Required);
        // The counter runs on across rounds: the first waits for 0 to become 1, the second for 1
        // to become 2.
        int closedBefore = formsClosed;
        // The window makes the form wait for the dialog.
        consent.ShowForm();
        ASSERT_TRUE(consent.IsFormShowing());
        backend.Run(1);
        // Sampled 4 pixels inside the button's left edge, where the game's colour would show if no
        // dialog were drawn.
        EXPECT_FALSE(IsButtonColour(PixelAt(c.button.x + 4, c.button.center().y))) << "the dialog is drawn";

        Click(c.button);
        // The answer is in place once Click has run its two frames; only the closing report may
        // come later, so that alone is polled for below.
        EXPECT_FALSE(consent.IsFormShowing());
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
        // Declining also ends in Obtained, so this is the check that tells the two answers apart.
        EXPECT_EQ(consent.CanRequestAds(), c.accept);
        EXPECT_TRUE(RunUntil([&] { return formsClosed == closedBefore + 1; }));
        EXPECT_EQ(scene.clicks, 0) << "a tap on the dialog reached the canvas";
    }

    // Without the window no dialog would ever answer, so the form answers at once again.
    backend.Close();
    consent.SetStatus(ConsentStatus::Required);
    consent.ShowForm();
    // Checked with no frame run in between, as the answer must come within ShowForm itself.
    EXPECT_FALSE(consent.IsFormShowing());
    EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
}

} // namespace
