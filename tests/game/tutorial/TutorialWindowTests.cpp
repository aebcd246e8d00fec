// The first race of a new save drawn by the desktop window, offscreen: the guide's bubble above the
// pedal and the hand pointing at it are drawn where the layout puts them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "tests/game/flow/FlowRun.h"
#include "tests/game/flow/Shot.h"

// SDL's video start-up leaves allocations inside the graphics libraries it loads and unloads again.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
namespace fs = std::filesystem;

bool Navy(int _r, int _g, int _b)
{
    return _b > _r + 8 && _b < 110 && _r < 70 && _g < 80;
}
bool Orange(int _r, int _g, int _b)
{
    return _r > 200 && _g > 110 && _g < 190 && _b < 80;
}
bool Skin(int _r, int _g, int _b)
{
    return _r > 190 && _g > 130 && _g < 235 && _b > 80 && _b < 210 && _r > _b + 40;
}

class TutorialWindowTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        GameFlowManager::Reset();
        backend.Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    engine::SdlBackend backend;
    FlowRun run{[this] { backend.RunFrame(); }};
    fs::path folder;
};
} // namespace

TEST_F(TutorialWindowTest, TheFirstRaceShowsTheGuidesBubbleAboveThePedalAndTheHandOnIt)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // One folder per process: the same test may run at once from another build on the machine.
    folder = fs::temp_directory_path() / ("dragrace-tutorialwindow-" + std::to_string(getpid()));
    ASSERT_TRUE(OpenShotWindow(backend, folder)) << SDL_GetError();
    ASSERT_TRUE(run.host->Boot());

    auto pointing = []
    {
        MenuOnboarding* overlay =
            TutorialManager::Instance != nullptr ? TutorialManager::Instance->onboardingPopups : nullptr;
        OnboardingRefs* refs = overlay != nullptr ? overlay->referenceScript : nullptr;
        return refs != nullptr && refs->rightSmallPopup.smallPanelRect->gameObject()->activeInHierarchy() &&
               refs->tapHand->gameObject()->activeInHierarchy();
    };
    ASSERT_TRUE(run.RunUntil(pointing, 30.0)) << FlowRun::Describe();
    // The bubble's show clip and the HUD's slide-in finish.
    run.RunUntil([] { return false; }, 1.0);
    const fs::path png = folder / "first-race.png";
    ASSERT_TRUE(backend.SaveScreenshot(png.string()));
    if (const char* keep = std::getenv("DRAGRACE_KEEP_SCREENSHOT"))
    {
        std::error_code ec;
        fs::create_directories(keep, ec);
        fs::copy_file(png, fs::path(keep) / "first-race.png", fs::copy_options::overwrite_existing, ec);
    }

    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();
    OnboardingRefs* refs = TutorialManager::Instance->onboardingPopups->referenceScript;
    const OnboardingRefs::SmallPopup& bubble = refs->rightSmallPopup;
    const engine::RectTransform& box = *bubble.smallTextBoxRect;
    const float boxArea = box.worldRect().width * box.worldRect().height;
    EXPECT_GT(shot.Count(box, Navy), boxArea / 3) << "the bubble's body";
    EXPECT_GT(shot.Count(box, Orange), 200) << "the bubble's rim";
    const auto& face = *dynamic_cast<const engine::RectTransform*>(bubble.tjFaceImage->transform());
    EXPECT_GT(shot.Count(face, Skin), 1500) << "the guide's face";
    EXPECT_GT(shot.Count(*refs->tapHand, Skin), 1500) << "the hand";

    // The bubble stands above the pedal and the hand on it.
    InGameRefs* hud = MenuManager::Instance->raceMenu->referenceScript;
    const auto& pedal = *dynamic_cast<const engine::RectTransform*>(hud->acceleratorPedalButton->transform());
    EXPECT_GT(box.worldRect().yMin(), pedal.worldRect().yMax());
    EXPECT_TRUE(pedal.worldRect().Contains({refs->tapHand->position().x, refs->tapHand->position().y}));

    // At the first shift the race freezes under a dim with a round hole over the shift-up button.
    auto frozen = [refs]
    { return engine::Time::timeScale() == 0.0f && refs->tapHand->gameObject()->activeInHierarchy(); };
    // An idle player: nobody takes the shift, so the freeze holds.
    ASSERT_TRUE(run.PlayUntil(false, [&](const RaceGameplayManager&) { return frozen(); }))
        << FlowRun::Describe();
    run.RunUntil([] { return false; }, 0.5);
    const fs::path freeze = folder / "first-shift.png";
    ASSERT_TRUE(backend.SaveScreenshot(freeze.string()));
    if (const char* keep = std::getenv("DRAGRACE_KEEP_SCREENSHOT"))
    {
        std::error_code ec;
        fs::copy_file(freeze, fs::path(keep) / "first-shift.png", fs::copy_options::overwrite_existing, ec);
    }
    Shot dimmed(freeze);
    ASSERT_TRUE(dimmed.Loaded()) << IMG_GetError();
    const auto& shift = *dynamic_cast<const engine::RectTransform*>(hud->shiftUpButton->transform());
    const auto& lit = [](int _r, int _g, int _b) { return _r + _g + _b > 120; };
    const float shiftArea = shift.worldRect().width * shift.worldRect().height;
    EXPECT_GT(dimmed.Count(shift, lit), shiftArea / 2) << "the shift-up button shows through the hole";
    EXPECT_GT(dimmed.Count(*refs->tapHand, Skin), 1500) << "the hand on the shift-up button";
    const auto& pedalRect = pedal;
    EXPECT_LT(dimmed.Count(pedalRect, lit), shot.Count(pedalRect, lit) / 2)
        << "the rest of the screen is dimmed";
}
