// The end-to-end race drawn by the desktop window: offscreen for CI, and in a real window when there is a
// display (run by hand under xvfb-run). A screenshot taken mid-race is checked for the display's needle
// and buttons, and for the cars on the strip below them.
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Scripts/NMenu/MenuComponents/PaintPurchaseOption.h"
#include "game/Scripts/NMenu/MenuComponents/PurchaseButton.h"
#include "game/Scripts/NMenu/MenuComponents/RimPurchaseOption.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/MenuScripts/RaceOverviewPanel.h"
#include "game/Scripts/NMenu/ReferenceScripts/CustomiseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceOverviewRefs.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "tests/game/flow/FlowRun.h"
#include "tests/game/flow/Shot.h"

// SDL's video start-up leaves allocations inside the graphics libraries it loads and unloads again; the
// leak checker runs in every other test program.
extern "C" const char* __lsan_default_options()
{
    // The sanitizer's runtime looks this function up by name at start-up, which is why it has C
    // linkage.
    return "detect_leaks=0";
}

namespace
{
namespace fs = std::filesystem;

constexpr int Width = 1280;
constexpr int Height = 720;

// A test opens the window with OpenAndBoot, brings the game to the wanted moment with run, and
// calls SaveShot. It then loads png into a Shot and counts pixels inside the rectangles that the
// layout gives, against the colours the widgets hold at that moment. There is no SetUp because
// each test chooses between offscreen and a real display.
class RaceWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GameFlowManager::Reset();
        backend.Close();
        std::error_code ec;
        // The error_code overload reports trouble without throwing. A skipped test arrives here
        // with an empty path, and then there is nothing to remove.
        fs::remove_all(folder, ec);
    }

    // Opens the window (offscreen or on the display), boots to the menus and races a regulation race
    // until _ready holds, then saves a screenshot.
    void RaceAndShoot(bool _offscreen, bool _perfect,
                      const std::function<bool(const RaceGameplayManager&)>& _ready)
    {
        OpenAndBoot(_offscreen);
        if (HasFatalFailure())
            return;
        StartRegulation();
        // If the race never reaches _ready, this returns before SaveShot and png stays empty, so
        // callers check HasFatalFailure before loading the shot.
        ASSERT_TRUE(run.PlayUntil(_perfect, _ready)) << FlowRun::Describe();
        SaveShot("race.png");
    }

    void OpenAndBoot(bool _offscreen)
    {
        // SDL reads its driver variables when a subsystem starts, so they are set before Open. The
        // last argument replaces any value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Both cases are handled because the environment belongs to the process: without the
        // unset, an offscreen test run earlier would leave its driver to the real-window test.
        if (_offscreen)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        else
            unsetenv("SDL_VIDEODRIVER");
        folder = fs::temp_directory_path() /
                 ("dragrace-racewindow-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached TearDown. Clearing its folder keeps an old shot from
        // being taken for a new one.
        fs::remove_all(folder);
        fs::create_directories(folder);

        engine::SdlBackend::Options options;
        options.width = Width;
        options.height = Height;
        options.offscreen = _offscreen;
        options.hidden = _offscreen;
        options.paced = false;
        options.audio = false;
        ASSERT_TRUE(backend.Open(options)) << SDL_GetError();
        // run steps the game through backend.RunFrame, so the window has to be open before the
        // boot.
        ASSERT_TRUE(run.BootToMainMenu()) << FlowRun::Describe();
    }

    static void StartRegulation()
    {
        RegulationRaceEvent* regulation =
            engine::Resources::Load<RegulationRaceEvent>("Races/Tier1/RegulationTier1");
        ASSERT_NE(regulation, nullptr);
        GameFlowManager::currentRaceEvent = regulation;
        GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false,
                                             SceneReference{});
    }

    // DRAGRACE_KEEP_SCREENSHOT names a folder to keep every shot in.
    void SaveShot(const std::string& _name)
    {
        // png names the latest shot only. A test that saves several must load each one it examines
        // before the next call.
        png = folder / _name;
        ASSERT_TRUE(backend.SaveScreenshot(png.string()));
        if (const char* keep = std::getenv("DRAGRACE_KEEP_SCREENSHOT"))
        {
            // Errors while keeping a copy are dropped, so a bad folder does not fail the test.
            // Shots of the same name from earlier runs are overwritten.
            std::error_code ec;
            fs::create_directories(keep, ec);
            fs::copy_file(png, fs::path(keep) / _name, fs::copy_options::overwrite_existing, ec);
        }
    }

    static engine::Color ColourOf(engine::Component* _widget)
    {
        const auto* image = _widget->gameObject()->GetComponent<engine::Image>();
        return image != nullptr ? image->color : engine::Color{};
    }
    static const engine::RectTransform& RectOf(engine::Component* _widget)
    {
        // Callers must pass a widget laid out with a RectTransform, as the result of the cast is
        // dereferenced directly.
        return *dynamic_cast<engine::RectTransform*>(_widget->gameObject()->transform());
    }

    // The needle, the shift-up and nitro buttons are drawn where the layout puts them.
    void ExpectDisplay(const Shot& _shot)
    {
        InGameRefs* refs = MenuManager::Instance->raceMenu->referenceScript;
        ASSERT_NE(refs, nullptr);
        // Checked before the pixels, so a hidden button is reported as hidden and not as a wrong
        // colour.
        ASSERT_TRUE(refs->shiftUpButton->gameObject()->activeInHierarchy());
        ASSERT_TRUE(refs->nitroButton->gameObject()->activeInHierarchy());
        // The needle turns, so its pixels are counted over the dial that holds it, which covers it
        // at whatever angle the shot catches.
        const engine::RectTransform& tacho = *dynamic_cast<engine::RectTransform*>(refs->revNeedle->parent());
        EXPECT_GT(_shot.CountNear(tacho, ColourOf(refs->revNeedle)), 300) << "the needle";
        const engine::RectTransform& shift = RectOf(refs->shiftUpButton);
        EXPECT_GT(_shot.CountNear(shift, ColourOf(refs->shiftUpButton)),
                  shift.rect().width * shift.rect().height / 3)
            << "the shift-up button";
        // The nitro button is tinted by its state: count blue.
        EXPECT_GT(_shot.Count(RectOf(refs->nitroButton),
                              [](int _r, int _g, int _b) { return _b > _r + 80 && _b > _g + 30; }),
                  1000)
            << "the nitro button";
    }

    engine::SdlBackend backend;
    // The callback uses backend, so backend is declared first: members are built in order of
    // declaration and destroyed in reverse, which keeps it alive for as long as run.
    FlowRun run{[this] { backend.RunFrame(); }};
    fs::path folder;
    fs::path png;
};
} // namespace

TEST_F(RaceWindowTest, AnOffscreenScreenshotMidRaceShowsTheNeedleAndTheButtons)
{
    RaceAndShoot(true, true, [](const RaceGameplayManager& _race) { return _race.playerTime > 3.0f; });
    if (HasFatalFailure())
        return;
    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    // The picture must match the window's size pixel for pixel.
    EXPECT_EQ(shot.Width(), Width);
    EXPECT_EQ(shot.Height(), Height);
    ExpectDisplay(shot);
}

// Needs a display: run by hand as xvfb-run -a game_flow_window_tests --gtest_filter=*Window*.
TEST_F(RaceWindowTest, TheRaceRunsInTheWindowWithBothCarsUnderTheDisplay)
{
    // Tested before anything is opened. The skip leaves the test body, but TearDown still runs.
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no display; run under xvfb-run";
    // Just after the launch the view is still blending from the start line's camera, which has both cars
    // on the strip; the side camera then holds the player's car alone.
    RaceAndShoot(false, true, [](const RaceGameplayManager& _race) { return _race.playerTime > 0.3f; });
    if (HasFatalFailure())
        return;
    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    ExpectDisplay(shot);
    EXPECT_GT(shot.CountCarPixels(), 2000) << "the cars on the strip";
    // Carries on with the same race after the shot, so the test also covers the finish in a real
    // window.
    EXPECT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
}

TEST_F(RaceWindowTest, AnOffscreenScreenshotOfTheGridShowsTheVersusPanel)
{
    OpenAndBoot(true);
    if (HasFatalFailure())
        return;
    StartRegulation();
    auto panelUp = []
    {
        const RaceOverviewPanel* overview = MenuManager::Instance->raceOverviewPanel;
        // The order matters: polling begins before the race manager exists and before the panel's
        // layout is built, and each null check guards the read after it.
        return RaceGameplayManager::Instance != nullptr && RaceGameplayManager::Instance->startingCutscene &&
               overview->referenceScript != nullptr && overview->referenceScript->panel->activeInHierarchy();
    };
    ASSERT_TRUE(run.RunUntil(panelUp, 20.0)) << FlowRun::Describe();
    // A few frames for the panel's first drawing.
    run.RunUntil([] { return false; }, 0.1);
    SaveShot("grid.png");
    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    const RaceOverviewRefs* r = MenuManager::Instance->raceOverviewPanel->referenceScript;
    // The path is relative to the panel. The result is checked before the cast below, so a renamed
    // badge fails here with a plain message.
    auto* vs = r->panel->transform()->Find("Versus/VsBadge");
    ASSERT_NE(vs, nullptr);
    const engine::RectTransform& badge = *dynamic_cast<engine::RectTransform*>(vs);
    // The threshold follows the layout's size: a badge of 120 by 60 would need more than 1800 of
    // its 7200 units in its own colour.
    EXPECT_GT(shot.CountNear(badge, ColourOf(vs)), badge.rect().width * badge.rect().height / 4)
        << "the versus badge";
    const engine::RectTransform& skip = RectOf(r->skipButton);
    EXPECT_GT(shot.CountNear(skip, ColourOf(r->skipButton)), skip.rect().width * skip.rect().height / 3)
        << "the skip button";
}

TEST_F(RaceWindowTest, AnOffscreenScreenshotOfTheCosmeticsScreenShowsItsTilesOverTheGarageCar)
{
    OpenAndBoot(true);
    if (HasFatalFailure())
        return;
    // Runs frames for the whole time given, because its condition never holds. It is used after
    // taps so that the screen has changed before the next tap or shot.
    auto settle = [this](double _seconds) { run.RunUntil([] { return false; }, _seconds); };
    ASSERT_TRUE(run.RunUntil(
        []
        {
            const IMenu* loading = MenuManager::Instance->loadingMenu;
            // Waits for both the garage car, which stands behind the tiles, and the end of the
            // loading screen. A loading panel that has not been built counts as gone.
            return CarsManager::Instance->spawnedMenuCar.Get() != nullptr &&
                   (loading->panel == nullptr || !loading->panel->activeInHierarchy());
        },
        10.0));
    ASSERT_TRUE(engine::EventSystem::Tap(
        MenuManager::Instance->mainMenu->referenceScript->customiseButton->gameObject()));
    MenuCarPurchaseCosmetics* screen = MenuManager::Instance->carCosmeticsMenu;
    // The screen's references may still be null just after the tap, so r is taken only once this
    // wait has succeeded.
    ASSERT_TRUE(run.RunUntil(
        [screen] { return screen->referenceScript != nullptr && screen->IsPanelShowing(); }, 5.0));
    CustomiseMenuRefs* r = screen->referenceScript;
    settle(0.2);
    // No pixels are checked in this shot; it is of use when screenshots are kept, and the next
    // SaveShot moves png on.
    SaveShot("cosmetics-main.png");
    ASSERT_TRUE(engine::EventSystem::Tap(r->paintButton->gameObject()));
    settle(0.5);
    // The dictionary holds options of several kinds, so the cast relies on the entries under Paint
    // being paint options. The rims below follow the same pattern.
    auto* paint = static_cast<PaintPurchaseOption*>(
        screen->cosmeticOptionsDictionary[MenuCarPurchaseCosmetics::CosmeticTypes::Paint].at(2));
    ASSERT_TRUE(engine::EventSystem::Tap(paint->selectButton->gameObject()));
    settle(0.5);
    SaveShot("cosmetics-paint.png");
    {
        // The inner block ends this shot's life here and frees the name for the rims' shot below.
        Shot shot(png);
        ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
        const engine::RectTransform& swatch = RectOf(paint->gradientImage);
        EXPECT_GT(shot.CountNear(swatch, ColourOf(paint->gradientImage)),
                  swatch.rect().width * swatch.rect().height / 4)
            << "the paint tile's colour";
        const engine::RectTransform& price = RectOf(r->baseCurrencyPurchaseButton);
        EXPECT_GT(shot.CountNear(price, ColourOf(r->baseCurrencyPurchaseButton)),
                  price.rect().width * price.rect().height / 4)
            << "the coins button";
    }

    // The aftermarket rims, drawn from their pictures; an unlocked one offers its sizes.
    CarsManager::Instance->globalCarWheelsData->globalWheelsList.at(1).SetIsUnlockedSmall(true);
    // The way to the aftermarket rims is back from paint, then rims, then that group. Each button
    // has to be on screen before it is tapped, hence the settling in between.
    ASSERT_TRUE(engine::EventSystem::Tap(r->singleBackButton->gameObject()));
    settle(0.2);
    ASSERT_TRUE(engine::EventSystem::Tap(r->rimsButton->gameObject()));
    settle(0.2);
    ASSERT_TRUE(engine::EventSystem::Tap(r->amRimsButton->gameObject()));
    settle(0.5);
    // The same index as the wheel unlocked above, so the tile that is tapped is meant to be the
    // unlocked one.
    auto* rim = static_cast<RimPurchaseOption*>(
        screen->cosmeticOptionsDictionary[MenuCarPurchaseCosmetics::CosmeticTypes::Rims].at(1));
    ASSERT_TRUE(engine::EventSystem::Tap(rim->selectButton->gameObject()));
    settle(0.5);
    SaveShot("cosmetics-rims.png");
    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    // A rim's face is light grey on its dark tyre.
    EXPECT_GT(shot.Count(RectOf(rim->rimImage), [](int _r, int _g, int _b)
                         { return _r > 150 && std::abs(_r - _g) < 20 && std::abs(_g - _b) < 20; }),
              500)
        << "the rim's picture";
}
