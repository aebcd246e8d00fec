// What the screens lean on in the scenes: the swipe input under the upgrades ring, the lighting that
// is recomputed whenever another environment becomes the active scene, the safe-area holder and the
// settings screen's frame-rate counter.
#include <string>

#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/RenderSettings.h"
#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuSettings.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/SettingsMenuRefs.h"
#include "game/Scripts/Utility/FPS.h"
#include "game/Scripts/Utility/InputManager.h"

// Only a change of currentPosition is checked, so the ring may turn either way and by any number
// of places.
TEST(SceneWiring, AFingerSwipedAcrossTheUpgradesScreenTurnsItsRing)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    ASSERT_NE(InputManager::Instance, nullptr) << "the menu scene carries the swipe input";
    MenuCarPurchaseUpgrades* upgrades = game.Menus().carPurchaseUpgradesMenu;
    game.Menus().ShowUpgradesMenu();
    game.Seconds(1.5);
    ASSERT_TRUE(upgrades->IsPanelShowing());
    // Read after the screen has had 1.5 seconds to open, so that a position set while opening is
    // not mistaken for the swipe's effect.
    const int before = upgrades->currentPosition;

    engine::Input::InjectTouch(0, {900.0f, 420.0f}, engine::TouchPhase::Began);
    game.Frames(1);
    // The finger goes down at x 900, then moves through 820, 740, 660, 580, 500 and 420 with a
    // frame after each step, so the input sees a drag of 480 to the left over several frames
    // instead of one jump. The height stays at 420 throughout, which keeps the swipe purely
    // horizontal.
    for (float x = 820.0f; x >= 420.0f; x -= 80.0f)
    {
        engine::Input::InjectTouch(0, {x, 420.0f}, engine::TouchPhase::Moved);
        game.Frames(1);
    }
    engine::Input::InjectTouch(0, {420.0f, 420.0f}, engine::TouchPhase::Ended);
    game.Frames(1);
    game.Seconds(1.0);
    EXPECT_NE(upgrades->currentPosition, before);
}

TEST(SceneWiring, TheGarageBecomingTheActiveSceneRecomputesTheLighting)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // The count after the boot is the baseline. Comparing against it, and not against a fixed
    // number, lets the menus light their scene more than once without upsetting the second check.
    const int afterMenus = engine::RenderSettings::environmentUpdateCount();
    EXPECT_GT(afterMenus, 0) << "the menus' environment was lit when it became active";
    game.Tap(game.Menus().mainMenu->referenceScript->carsButton->gameObject());
    game.Seconds(3.0);
    EXPECT_GT(engine::RenderSettings::environmentUpdateCount(), afterMenus);
}

TEST(SceneWiring, EveryScreenStandsInsideTheSafeAreaHolderClearOfTheCutOut)
{
    MetaMenuGame game;
    // The cut-out and the orientation are set before the boot, so they are already in place when
    // the menus are built.
    engine::Screen::SetCutouts({engine::Rect(0, 400, 90, 200)});
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    ASSERT_TRUE(game.BootToMainMenu());
    NotchManager* notch = game.Menus().notchManager;
    ASSERT_NE(notch->uiHolder, nullptr);
    EXPECT_EQ(game.Menus().canvas, notch->uiHolder) << "layouts are built into the safe-area holder";
    EXPECT_FLOAT_EQ(notch->uiHolder->offsetMin().x, 85.0f);
    engine::GameObject* mainMenu = game.Menus().mainMenu->panel;
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->transform()->parent(), notch->uiHolder);
    // The canvas update runs first so that the world centres compared below come from a finished
    // layout.
    engine::CanvasUpdater::Run();
    const auto* layout = dynamic_cast<engine::RectTransform*>(mainMenu->transform());
    const auto* holder = notch->uiHolder;
    EXPECT_FLOAT_EQ(layout->worldCenter().x, holder->worldCenter().x) << "the main menu fills the holder";
    // The cut-outs are set through a static call and do not belong to the game object, so they are
    // cleared by hand for the tests that follow.
    engine::Screen::SetCutouts({});
}

TEST(SceneWiring, FivePressesOfTheSettingsHiddenSwitchShowTheFrameRateCounter)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MenuSettings* settings = game.Menus().settingsMenu;
    ASSERT_NE(settings->fpsPanel, nullptr) << "the menu scene holds the counter";
    engine::GameObject* counter = settings->fpsPanel->gameObject();
    EXPECT_FALSE(counter->activeInHierarchy());
    game.Menus().ShowSettingsMenu();
    game.Frames(6);
    ASSERT_NE(settings->referenceScript, nullptr);
    // The presses go straight to the button with no frame between them, so all five land at the
    // same moment of game time.
    for (int press = 0; press < 5; ++press)
        settings->referenceScript->devButton->Press();
    // The counter gets twelve frames to run before its text is read.
    game.Frames(12);
    EXPECT_TRUE(counter->activeInHierarchy());
    EXPECT_NE(settings->fpsPanel->currentText->text().find("FPS (CUR)"), std::string::npos);
    // Presses six to ten hide the counter again. No frame runs before the check, so the switch has
    // to act within the press itself.
    for (int press = 0; press < 5; ++press)
        settings->referenceScript->devButton->Press();
    EXPECT_FALSE(counter->activeInHierarchy());
}
