/*
 * Checks the main menu inside a fully booted game: which buttons are open, where they lead, how
 * tutorial steps lock them, when the idle camera takes over and when the nitro reminder appears.
 * Each test makes its own game and boots it first, because the menu's layout references and the
 * manager singletons are read without further checks. After that a test taps or writes saved
 * values, runs frames so the menus can react, and reads the layout, the stack or the page-view
 * log. The tutorial step is static state shared with the game, so the test that changes it puts it
 * back.
 */
#include <gtest/gtest.h>

#include "MetaMenuGame.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "engine/world/VirtualCamera.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarData.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/NitroEmptyPopupRefs.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

namespace
{
// An open button must both accept presses and be drawn at full opacity. Either one missing makes
// this false, so a false result does not tell which of the two failed.
bool Open(engine::Button* _button, engine::Image* _image)
{
    return _button->interactable() && _image->color.a == 1.0f;
}
} // namespace

TEST(MenuMain, AFinishedPlayerGetsAllSixButtonsAndTheGarageCarUnderACamera)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MainMenuRefs& refs = *game.Menus().mainMenu->referenceScript;
    // Goals and settings are hidden when unavailable and not dimmed, so being active is the whole
    // check for them.
    EXPECT_TRUE(refs.goalsButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(refs.settingsButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Open(refs.raceButton, refs.raceImage));
    EXPECT_TRUE(Open(refs.upgradeButton, refs.upgradeImage));
    EXPECT_TRUE(Open(refs.customiseButton, refs.customiseImage));
    EXPECT_TRUE(Open(refs.carsButton, refs.carsImage));
    ASSERT_NE(engine::Camera::main(), nullptr) << "the window needs a camera to draw the garage";
    EXPECT_TRUE(CarsManager::Instance->spawnedMenuCar) << "the current car stands in the garage";
    // The count is exact, so a start-up that shows the menu twice and logs both times fails here.
    EXPECT_EQ(MetaMenuGame::PageViews("MainMenu"), 1);
    ASSERT_NE(MenuSprites::Instance, nullptr) << "the first build brings in the shared sprites";
    EXPECT_EQ(MenuSprites::Instance->coinRewardSprite, "Coin");
    ASSERT_NE(NotificationsManager::Instance, nullptr) << "and starts the badge manager";
    // Compares addresses: the badge manager must hold this very layout, not another copy of it.
    EXPECT_EQ(NotificationsManager::Instance->mainMenuRefs, &refs)
        << "the badges reach the main menu's layout";
}

TEST(MenuMain, ButtonsLeadToTheirScreensAndBack)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MainMenuRefs& refs = *game.Menus().mainMenu->referenceScript;
    // Each case gives the whole expected stack, bottom first. The cars button is missing because
    // it goes through the loading screen and needs a longer wait; the next test covers it.
    const std::pair<engine::Button*, std::vector<std::string>> cases[] = {
        {refs.raceButton, {"MenuMain", "MenuRaceSelect"}},
        {refs.goalsButton, {"MenuMain", "MenuMissions"}},
        {refs.settingsButton, {"MenuMain", "MenuSettings"}},
        {refs.upgradeButton, {"MenuMain", "MenuCarPurchaseUpgrades"}},
        {refs.customiseButton, {"MenuMain", "MenuCarPurchaseCosmetics"}},
    };
    for (const auto& [button, stack] : cases)
    {
        game.Tap(button->gameObject());
        game.Frames(6);
        EXPECT_EQ(game.StackNames(), stack) << button->gameObject()->name;
        // Takes the opened screen off again, so every case starts from the main menu alone and its
        // button can be tapped.
        game.Menus().ClearToMainMenu();
        game.Frames(6);
        EXPECT_TRUE(game.Menus().mainMenu->IsPanelShowing());
    }
}

TEST(MenuMain, CarsSwapsTheEnvironmentForTheDealershipBehindTheLoadingScreen)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    game.Tap(game.Menus().mainMenu->referenceScript->carsButton->gameObject());
    game.Seconds(3);
    EXPECT_EQ(game.StackNames().back(), "MenuCarPurchaseCars");
    EXPECT_EQ(engine::GameObject::Find("MenuCarSpawn"), nullptr) << "the main-menu environment went";
}

TEST(MenuMain, ARepeatedShowRunsTheShowStepsOnce)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    // The menu already shows after the boot and has logged one view, so two further shows must
    // leave the count at one.
    game.Menus().mainMenu->Show(true);
    game.Menus().mainMenu->Show(true);
    EXPECT_EQ(MetaMenuGame::PageViews("MainMenu"), 1);
}

TEST(MenuMain, TutorialStepsLockTheNavigationButtons)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MenuMain& menu = *game.Menus().mainMenu;
    MainMenuRefs& refs = *menu.referenceScript;
    struct Case
    {
        TutorialStep step;
        bool race, upgrades, customise, cars, goals;
    };
    // The flags follow the order of the fields above: FirstCarBought leaves just the race button
    // open, while GoalsViewed opens all five.
    const Case cases[] = {
        {TutorialStep::FirstCarBought, true, false, false, false, false},
        {TutorialStep::SecondRaceLost, false, true, false, false, false},
        {TutorialStep::LadderRaceButtonClicked, false, false, false, false, false},
        {TutorialStep::GoalsTextDismissed, false, false, false, false, true},
        {TutorialStep::GoalsViewed, true, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        TutorialManager::CurrentTutorialStep = c.step;
        // Called directly so the new step takes effect on the menu that is already showing,
        // without closing and reopening it for each case.
        menu.SetUpMenuForTutorial();
        const int step = static_cast<int>(c.step);
        EXPECT_EQ(Open(refs.raceButton, refs.raceImage), c.race) << step;
        EXPECT_EQ(Open(refs.upgradeButton, refs.upgradeImage), c.upgrades) << step;
        EXPECT_EQ(Open(refs.customiseButton, refs.customiseImage), c.customise) << step;
        EXPECT_EQ(Open(refs.carsButton, refs.carsImage), c.cars) << step;
        // Open tells no more than that a button is not fully available; this pins the dimmed
        // opacity itself to 0.4.
        EXPECT_FLOAT_EQ(refs.upgradeImage->color.a, c.upgrades ? 1.0f : 0.4f) << step;
        EXPECT_EQ(refs.goalsButton->gameObject()->activeSelf(), c.goals) << step;
        // Settings stays hidden in every case, even after GoalsViewed has opened the rest.
        // Finishing the tutorial is what brings it back, as the lines after the loop check.
        EXPECT_FALSE(refs.settingsButton->gameObject()->activeSelf()) << step;
    }
    // The step is static and would outlast this test's game, so it goes back to the finished
    // value.
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    menu.SetUpMenuForTutorial();
    EXPECT_TRUE(refs.settingsButton->gameObject()->activeSelf());
}

TEST(MenuMain, FiveUntouchedSecondsFadeToTheIdleCameraOnceAndATouchCancels)
{
    MetaMenuGame game;
    ASSERT_TRUE(game.BootToMainMenu());
    MenuMain& menu = *game.Menus().mainMenu;
    engine::Image* cover = menu.referenceScript->idleStartPanel;
    GarageSceneReferences& garage = *GarageSceneReferences::Instance;
    // Press and release each get a frame of their own, so the menu sees the pointer go down and
    // then up.
    auto touch = [&]
    {
        engine::Input::InjectPointer({900, 500}, true);
        game.Frames(1);
        engine::Input::InjectPointer({900, 500}, false);
        game.Frames(1);
    };
    // Starts the idle count afresh, since time has already passed during the boot. The checks then
    // fall on both sides of five seconds: 4.8 is too early, 4.8 + 0.4 = 5.2 is late enough.
    touch();
    game.Seconds(4.8);
    EXPECT_FALSE(menu.startedIdle);
    game.Seconds(0.4);
    EXPECT_TRUE(menu.startedIdle);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    game.Seconds(0.6);
    // About 5.8 seconds after the touch the idle camera has the higher priority, while the cover
    // needs up to another second to clear.
    EXPECT_EQ(garage.idleCamera->priority, 1);
    game.Seconds(1.0);
    EXPECT_FALSE(cover->gameObject()->activeSelf()) << "faded back in";
    EXPECT_TRUE(menu.startedIdle) << "once per pause";

    // A touch in the middle of a new fade stops it and restores the default camera.
    touch();
    EXPECT_FALSE(menu.startedIdle);
    EXPECT_EQ(garage.mainCamera->priority, 1);
    // Long enough for the fade to start at five seconds and too short for it to finish, so the
    // next press lands while the cover is still up.
    game.Seconds(5.3);
    ASSERT_TRUE(cover->gameObject()->activeSelf());
    // Written out instead of using the lambda, because the checks must see the result of the press
    // alone; no frame runs after the release.
    engine::Input::InjectPointer({900, 500}, true);
    game.Frames(1);
    engine::Input::InjectPointer({900, 500}, false);
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_EQ(garage.mainCamera->priority, 1);
}

TEST(MenuMain, TheNitroReminderOpensOnceARunAtSixChargesOrFewer)
{
    // Six is the highest charge count that still brings the reminder and seven the first that does
    // not. Each gets a new game, because the popup remembers having been shown.
    for (int charges : {6, 7})
    {
        MetaMenuGame game;
        ASSERT_TRUE(game.BootToMainMenu());
        // The save is prepared after the boot, so it is the return to the main menu below that has
        // to offer the reminder.
        SaveData::SetGameOpens(2);
        NitroEmptyPopup& popup = *game.Menus().nitroEmptyPopup;
        CarData& car = *CarsManager::Instance->playerCurrentCar->saveData;
        car.SetNitroUpgradeTier(1);
        car.SetCurrentNitroAmount(charges);
        game.Menus().ClearToMainMenu();
        game.Frames(6);
        EXPECT_EQ(popup.IsShowing(), charges == 6) << charges;
        EXPECT_EQ(popup.hasShownOnMainMenu, charges == 6) << charges;
        if (charges == 6)
        {
            game.Tap(popup.referenceScript->closeButton->gameObject());
            // Repeats the step that opened the popup, with the charges still at six, so the
            // remembered flag is what must hold it back.
            game.Menus().ClearToMainMenu();
            game.Frames(6);
            EXPECT_FALSE(popup.IsShowing()) << "not again in the same run";
        }
    }
}
