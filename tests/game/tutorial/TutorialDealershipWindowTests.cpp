// The tutorial's dealership step drawn by the desktop window, offscreen: the spotlight over the tier-1
// tab with the guide's bubble above it and the hand pointing at it, where the layout puts them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "tests/game/flow/Shot.h"
#include "tests/game/tutorial/TutorialPlay.h"

// SDL's video start-up leaves allocations inside the graphics libraries it loads and unloads again.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
namespace fs = std::filesystem;

const engine::RectTransform& RectOf(engine::Component* _widget)
{
    return *dynamic_cast<engine::RectTransform*>(_widget->gameObject()->transform());
}

class TutorialDealershipWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        folder = fs::temp_directory_path() / "dragrace-tutorial-dealership";
        ASSERT_TRUE(OpenShotWindow(backend, folder)) << SDL_GetError();
    }
    void TearDown() override
    {
        GameFlowManager::Reset();
        backend.Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    engine::SdlBackend backend;
    TutorialPlay play;
    fs::path folder;
};
} // namespace

TEST_F(TutorialDealershipWindowTest, TheTierOneTabIsSpotlitWithTheBubbleAboveAndTheHandOnIt)
{
    ASSERT_TRUE(play.run.host->Boot());
    ASSERT_TRUE(play.RunUntilStep(TutorialStep::CarsMenuOpened, 240.0))
        << "at step " << engine::EnumToString(TutorialPlay::Step()) << "; " << FlowRun::Describe();
    // The way there needs no drawing; the window draws from here. The player looks while the bubble's
    // clip, the dim's fade and the hand settle.
    play.advance = [this] { backend.RunFrame(); };
    play.acting = false;
    play.RunUntil([] { return false; }, 2.0);

    OnboardingRefs& o = *TutorialPlay::Overlay()->referenceScript;
    const OnboardingRefs::SmallPopup& bubble = o.leftSmallPopup;
    ASSERT_TRUE(bubble.smallPanelRect->gameObject()->activeInHierarchy());
    EXPECT_EQ(bubble.smallPanelText->text(), "You have enough for a Tier 1 car.");
    ASSERT_TRUE(o.tapHand->gameObject()->activeInHierarchy());
    ASSERT_TRUE(o.cutoutGO->activeInHierarchy());

    const fs::path png = folder / "dealership.png";
    ASSERT_TRUE(backend.SaveScreenshot(png.string()));
    if (const char* keep = std::getenv("DRAGRACE_KEEP_SCREENSHOT"))
        fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
    Shot shot(png);
    ASSERT_TRUE(shot.Loaded()) << IMG_GetError();

    // The bubble's box in its own navy, above the tab it speaks of.
    const engine::RectTransform& box = *bubble.smallTextBoxRect;
    const engine::Rect boxRect = box.worldRect();
    const int navy =
        shot.Count(box, [](int _r, int _g, int _b) { return _b > _r + 15 && _b > _g && _b < 110; });
    EXPECT_GT(navy, static_cast<int>(boxRect.width * boxRect.height / 2)) << "the bubble";
    EXPECT_GT(shot.Count(*bubble.smallPanelText->rectTransform(),
                         [](int _r, int _g, int _b) { return _r > 200 && _g > 200 && _b > 200; }),
              300)
        << "the bubble's text";
    CarPurchaseMenuRefs& dealership = *MenuManager::Instance->carPurchaseMenu->referenceScript;
    EXPECT_GT(boxRect.y, RectOf(dealership.tier1Button).worldRect().yMax())
        << "the bubble stands above the tab";

    // The hand's skin where the hand stands.
    const int skin = shot.Count(*o.tapHand, [](int _r, int _g, int _b)
                                { return _r > 200 && _g > 140 && _b > 90 && _r > _b + 40; });
    EXPECT_GT(skin, 100) << "the hand";

    // The spotlit tab keeps its white label; the next tab, outside the spotlight, is dimmed.
    auto white = [](int _r, int _g, int _b) { return _r > 200 && _g > 200 && _b > 200; };
    EXPECT_GT(shot.Count(RectOf(dealership.tier1Button), white), 150) << "the spotlit tab";
    EXPECT_EQ(shot.Count(RectOf(dealership.tier2Button), white), 0) << "the dimmed tab";
}
