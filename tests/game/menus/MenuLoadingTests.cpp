/*
 * Checks the loading cover: when the work behind it may run, which tip it shows, and how long it
 * stays after a hide. The first show has to wait for the layout to be built, whereas later shows
 * act at once, so tests run frames after the first one. Hiding is delayed by scene time, and a new
 * show has to cancel that delay.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

TEST(MenuLoading, SceneWorkRunsOnlyOnceTheCoverIsUpAlsoOnFirstUse)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    m.ShowMainMenu();
    scene.Frames();
    int runs = 0;
    bool coverWasUp = false;
    m.ShowLoadingMenu(
        [&]
        {
            ++runs;
            coverWasUp = m.loadingMenu->IsPanelShowing();
        });
    // The layout has only been requested, so running the work now would expose the scene change.
    EXPECT_EQ(runs, 0);
    scene.Frames();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(coverWasUp);
    EXPECT_FALSE(m.mainMenu->IsPanelShowing());

    const std::string tip = m.loadingMenu->referenceScript->tipText->text();
    EXPECT_NE(std::find(MenuLoading::tips.begin(), MenuLoading::tips.end(), tip), MenuLoading::tips.end())
        << tip;

    // Later uses run the work at once.
    m.ClearToMainMenu();
    m.ShowLoadingMenu([&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(MenuLoading, EveryTipCanBeShown)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    m.ShowLoadingMenu({});
    // Builds the layout, since referenceScript is needed in the loop.
    scene.Frames();
    for (int i = 0; i < static_cast<int>(MenuLoading::tips.size()); ++i)
    {
        // Fixes the next random pick to i, so each tip is reached exactly once.
        engine::Random::ForceNextInts({i});
        m.ShowLoadingMenu({});
        EXPECT_EQ(m.loadingMenu->referenceScript->tipText->text(), MenuLoading::tips[i]);
    }
}

TEST(MenuLoading, HideTakesEffectTwoSecondsOfGameTimeLater)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    m.ShowLoadingMenu({});
    scene.Frames();
    ASSERT_TRUE(m.loadingMenu->IsPanelShowing());
    m.PopMenu(false, true);
    // 1.9 seconds is just short of the delay, and the next step takes the total to 2.1.
    scene.Seconds(1.9);
    EXPECT_TRUE(m.loadingMenu->IsPanelShowing());
    scene.Seconds(0.2);
    EXPECT_FALSE(m.loadingMenu->IsPanelShowing());
}

TEST(MenuLoading, AShowDuringThePendingHideKeepsTheCoverUp)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    m.ShowLoadingMenu({});
    scene.Frames();
    m.ClearToMainMenu();
    scene.Seconds(1.5);
    m.ShowLoadingMenu({});
    // 1.5 + 1.0 = 2.5 seconds after the first hide, past the point where it would have taken
    // effect.
    scene.Seconds(1.0);
    // The hide from the first swap must not drop the cover in the middle of the second.
    EXPECT_TRUE(m.loadingMenu->IsPanelShowing());
}
