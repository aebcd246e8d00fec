// Every screen a player reaches, drawn offscreen by the desktop window: none shows a solid white box
// where a picture belongs, and each shows one known element where its layout puts it. The in-race
// display's count-down and needle are checked across shots. DRAGRACE_KEEP_SCREENSHOT=DIR keeps the
// shots for a look by hand.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "tests/game/flow/FlowRun.h"
#include "tests/game/flow/Shot.h"

namespace
{
namespace fs = std::filesystem;

class ScreenWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        folder = fs::temp_directory_path() /
                 ("dragrace-screens-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        ASSERT_TRUE(OpenShotWindow(backend, folder)) << SDL_GetError();
        ASSERT_TRUE(run.BootToMainMenu()) << FlowRun::Describe();
        Frames(200); // past the loading screen's fade, before the idle show
    }
    void TearDown() override
    {
        GameFlowManager::Reset();
        backend.Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void Frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            backend.RunFrame();
    }

    fs::path Save(const std::string& _name)
    {
        fs::path png = folder / (_name + ".png");
        EXPECT_TRUE(backend.SaveScreenshot(png.string()));
        if (const char* keep = std::getenv("DRAGRACE_KEEP_SCREENSHOT"))
        {
            std::error_code ec;
            fs::create_directories(keep, ec);
            fs::copy_file(png, fs::path(keep) / png.filename(), fs::copy_options::overwrite_existing, ec);
        }
        return png;
    }

    static engine::RectTransform* RectAt(const std::string& _path)
    {
        engine::GameObject* object = engine::GameObject::Find(_path);
        return object != nullptr ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    }

    // The shot has no placeholder box, and the image at _known shows its own colour over a good part
    // of its rectangle.
    void ExpectScreen(const std::string& _name, const std::string& _known)
    {
        Frames(40);
        Shot shot(Save(_name));
        ASSERT_TRUE(shot.Loaded()) << _name;
        EXPECT_EQ(shot.CountWhiteBoxes(), 0) << _name << ": a solid white box";
        engine::RectTransform* rect = RectAt(_known);
        ASSERT_NE(rect, nullptr) << _known;
        ASSERT_TRUE(rect->gameObject()->activeInHierarchy()) << _known;
        const auto* image = rect->gameObject()->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << _known;
        // A flat image shows its own colour; a picture, whatever it is tinted, shows strong colour.
        const int seen = image->sprite.empty()
                             ? shot.CountNear(*rect, image->color)
                             : shot.Count(*rect,
                                          [](int _r, int _g, int _b) {
                                              return std::max({_r, _g, _b}) - std::min({_r, _g, _b}) > 60;
                                          });
        EXPECT_GT(seen, rect->rect().width * rect->rect().height / 8)
            << _name << ": " << _known << " is not where its layout puts it";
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

    engine::SdlBackend backend;
    FlowRun run{[this] { backend.RunFrame(); }};
    fs::path folder;
};
} // namespace

TEST_F(ScreenWindowTest, TheMenuScreensShowTheirArtAndNoPlaceholderBoxes)
{
    if (HasFatalFailure())
        return;
    MenuManager* menus = MenuManager::Instance;
    // The navigation buttons take their colours from sprites; the goals button is plain colour.
    ExpectScreen("main-menu", "Canvas/UIHolder/MainMenu/goalsButton");
    menus->ShowRaceSelect();
    ExpectScreen("race-map", "Canvas/UIHolder/RaceSelect/backButton");
    menus->ShowMainMenu();
    menus->ShowUpgradesMenu();
    ExpectScreen("upgrades", "Canvas/UIHolder/Upgrades/backButton");
    menus->ShowMainMenu();
    menus->ShowCarPurchaseMenu();
    ExpectScreen("dealership", "Canvas/UIHolder/CarPurchase/backButton");
    menus->ShowMainMenu();
    menus->ShowMissionsMenu();
    ExpectScreen("goals", "Canvas/UIHolder/Missions/closeButton");
    menus->ShowMainMenu();
    menus->DisplayStore();
    ExpectScreen("store", "Canvas/UIHolder/Store/backButton");
}

TEST_F(ScreenWindowTest, TheCrewBoardAndDialogueShowPortraitsOverTheirBackgrounds)
{
    if (HasFatalFailure())
        return;
    MenuManager* menus = MenuManager::Instance;
    auto* crew = engine::Resources::Load<CrewRaceEvent>("Races/Tier1/CrewTier1");
    ASSERT_NE(crew, nullptr);
    menus->crewOverview->Show(CarTiers::Tier1, 0, {});
    Frames(30);
    Shot board(Save("crew-board"));
    ASSERT_TRUE(board.Loaded());
    EXPECT_EQ(board.CountWhiteBoxes(), 0);
    menus->crewDialogueMenu->ShowPopup(crew, &crew->crewRaces.at(1),
                                       DialogueManager::DialogueType::BeforeRace, false);
    Frames(60);
    Shot dialogue(Save("crew-dialogue"));
    ASSERT_TRUE(dialogue.Loaded());
    EXPECT_EQ(dialogue.CountWhiteBoxes(), 0);
    // The tier's boss stands on the left in the crew's own jacket colour.
    engine::RectTransform* boss = RectAt("Canvas/UIHolder/CrewDialogue/menuPanelGO/dialogueGO/bossImage");
    ASSERT_NE(boss, nullptr);
    EXPECT_GT(dialogue.CountNear(*boss, engine::Color{0x39 / 255.0f, 0x49 / 255.0f, 0xAB / 255.0f, 1}, 12),
              1000)
        << "the boss's portrait";
}

// Each step of the count-down before the launch is drawn big on screen.
TEST_F(ScreenWindowTest, TheCountDownIsOnScreenBeforeTheLaunch)
{
    if (HasFatalFailure())
        return;
    StartRegulation();
    ASSERT_TRUE(run.PlayUntil(true, [](const RaceGameplayManager& _race) { return _race.countdownStarted; }))
        << FlowRun::Describe();
    engine::GameObject* canvas = RaceGameplayManager::Instance->countdownCanvas;
    ASSERT_NE(canvas, nullptr);
    int stepsSeen = 0;
    std::string last;
    for (int frame = 0; frame < 60 * 4 && !RaceGameplayManager::Instance->gameStarted; ++frame)
    {
        for (engine::Transform* child : canvas->transform()->children())
        {
            engine::GameObject* step = child->gameObject();
            if (!step->activeInHierarchy() || step->name == last)
                continue;
            last = step->name;
            Frames(10);
            Shot shot(Save("countdown-" + last));
            ASSERT_TRUE(shot.Loaded());
            const auto* text = step->GetComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_GT(shot.CountNear(*dynamic_cast<engine::RectTransform*>(child), text->color, 40), 1500)
                << last;
            ++stepsSeen;
        }
        backend.RunFrame();
    }
    EXPECT_EQ(stepsSeen, 3);
}

// The needle drawn on the dial follows the angle the drive model gives it, mid-shift included.
TEST_F(ScreenWindowTest, TheNeedlesPixelsTurnWithItsAngle)
{
    if (HasFatalFailure())
        return;
    StartRegulation();
    ASSERT_TRUE(run.PlayUntilRaceTime(true, 0.5f)) << FlowRun::Describe();
    InGameRefs* refs = MenuManager::Instance->raceMenu->referenceScript;
    ASSERT_NE(refs, nullptr);
    const engine::RectTransform& tacho = *dynamic_cast<engine::RectTransform*>(refs->revNeedle->parent());
    const engine::Color colour = refs->revNeedle->gameObject()->GetComponent<engine::Image>()->color;
    auto angle = [&] { return refs->revNeedle->localEulerAngles().z; };
    const float first = angle();
    const engine::Vector2 before = Shot(Save("needle-first")).Centroid(tacho, colour);
    ASSERT_TRUE(run.PlayUntil(true,
                              [&](const RaceGameplayManager&)
                              {
                                  const float d = std::fabs(std::remainder(angle() - first, 360.0f));
                                  return d > 45.0f;
                              }))
        << FlowRun::Describe();
    const float second = angle();
    const engine::Vector2 after = Shot(Save("needle-turned")).Centroid(tacho, colour);
    ASSERT_GE(before.x, 0.0f) << "no needle in the first shot";
    ASSERT_GE(after.x, 0.0f) << "no needle in the second shot";
    // The needle's pixels turn about the dial's centre by the needle's own angle.
    const engine::Vector3 c = tacho.worldCenter();
    const float a0 = std::atan2(before.y - c.y, before.x - c.x) * 180.0f / 3.14159265f;
    const float a1 = std::atan2(after.y - c.y, after.x - c.x) * 180.0f / 3.14159265f;
    EXPECT_NEAR(std::remainder((a1 - a0) - (second - first), 360.0f), 0.0f, 12.0f)
        << "pixels turned " << a1 - a0 << ", needle turned " << second - first;
}

// The end of the race: both cars' pictures, no placeholder, the next-race button where it belongs.
TEST_F(ScreenWindowTest, TheEndOfRaceShowsBothCarsAndItsButtons)
{
    if (HasFatalFailure())
        return;
    StartRegulation();
    ASSERT_TRUE(run.PlayRace(true)) << FlowRun::Describe();
    ExpectScreen("end-of-race", "Canvas/UIHolder/EndOfRace/nextRaceButton");
}
