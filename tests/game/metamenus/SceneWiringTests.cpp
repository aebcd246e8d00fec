// What the screens lean on in the scenes: the swipe input under the upgrades ring and the lighting
// that is recomputed whenever another environment becomes the active scene.
#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/input/Input.h"
#include "engine/world/RenderSettings.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/Utility/InputManager.h"
#include "engine/ui/Button.h"
#include "engine/core/GameObject.h"

TEST(SceneWiring, AFingerSwipedAcrossTheUpgradesScreenTurnsItsRing)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    ASSERT_NE(InputManager::Instance, nullptr) << "the menu scene carries the swipe input";
    MenuCarPurchaseUpgrades* upgrades = game.Menus().carPurchaseUpgradesMenu;
    game.Menus().ShowUpgradesMenu();
    game.Seconds(1.5);
    ASSERT_TRUE(upgrades->IsPanelShowing());
    const int before = upgrades->currentPosition;

    engine::Input::InjectTouch(0, {900.0f, 420.0f}, engine::TouchPhase::Began);
    game.Frames(1);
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
    const int afterMenus = engine::RenderSettings::environmentUpdateCount();
    EXPECT_GT(afterMenus, 0) << "the menus' environment was lit when it became active";
    game.Tap(game.Menus().mainMenu->referenceScript->carsButton->gameObject());
    game.Seconds(3.0);
    EXPECT_GT(engine::RenderSettings::environmentUpdateCount(), afterMenus);
}
