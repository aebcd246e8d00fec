/*
 * Tests how the menu manager places layouts on the canvas, keeps its stack of screens, and passes
 * frame updates and the back key to them. Layouts are built on demand and arrive some frames
 * later, so tests run frames after a first show before looking at panels. The stack and the set of
 * visible screens are separate: a screen can be stacked but hidden, or visible beneath an overlay,
 * and many checks compare both. The manager and the message box register themselves in static
 * Instance pointers that must be cleared along with their scene.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"
#include "game/Scripts/NMenu/ReferenceScript.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"

using Names = std::vector<std::string>;

TEST(MenuOrder, LayoutsSortByOrderAndLaterEqualOrdersDrawOnTop)
{
    struct Case
    {
        std::vector<int> orders;
        std::vector<int> indices;
    };
    // In the first row, 20 goes to index 0, 10 goes in front of it at 0, and the second 20 lands
    // behind its equal at 2. In the last row, 50 takes index 1 between 0 and 70, and 60 then takes
    // 2. An index is the position at the time of insertion, and later insertions can shift it.
    const std::vector<Case> cases = {
        {{20, 10, 20}, {0, 0, 2}},
        {{10, 10, 10}, {0, 1, 2}},
        {{30, 20, 10}, {0, 0, 0}},
        {{0, 70, 50, 60}, {0, 1, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // GetMenuOrder also records the order it is given, so each row needs a manager with an
        // empty list.
        MenuTestScene scene;
        std::vector<int> got;
        for (int order : c.orders)
            got.push_back(scene.manager->GetMenuOrder(order));
        EXPECT_EQ(got, c.indices) << "orders starting " << c.orders.front();
        EXPECT_TRUE(std::is_sorted(scene.manager->currentMenus.begin(), scene.manager->currentMenus.end()));
    }
}

TEST(MenuOrder, BuiltLayoutsStandOnTheCanvasInOrderAndFitIt)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    // Orders 20, 10, 20: missions, race map, store.
    m.ShowMissionsMenu();
    scene.Frames();
    m.ShowRaceSelect();
    scene.Frames();
    m.DisplayStore();
    scene.Frames();

    std::vector<engine::GameObject*> layouts;
    // The canvas has other children too, so layouts are recognised by the reference holder on
    // their root.
    for (engine::Transform* child : scene.canvasObject->transform()->children())
        if (child->gameObject()->GetComponent<ReferenceScript>())
            layouts.push_back(child->gameObject());
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_EQ(layouts[0]->name, "RaceSelect");
    EXPECT_EQ(layouts[1]->name, "Missions");
    EXPECT_EQ(layouts[2]->name, "Store");
    // The fixed top box was there first and stays after every layout.
    EXPECT_EQ(scene.topBox->transform()->GetSiblingIndex(), 3);

    // Anchors from 0 to 1 with zero offsets make the layout fill the canvas at any size. Scale is
    // checked as well, because attaching to a scaled parent could alter it.
    auto* rect = dynamic_cast<engine::RectTransform*>(layouts[0]->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->offsetMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->offsetMax(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(rect->localScale(), engine::Vector3(1, 1, 1));
}

TEST(MenuLayout, IsBuiltOnceAndReusedOnLaterShows)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    m.ShowMissionsMenu();
    // Asked for, not there yet: the loader answers on a later frame.
    EXPECT_EQ(m.missionsMenu->panel, nullptr);
    // A second show while it loads must not build a second copy.
    m.missionsMenu->Show(true);
    scene.Frames();
    engine::GameObject* panel = m.missionsMenu->panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(m.missionsMenu->IsPanelShowing());

    m.ClearToMainMenu();
    scene.Frames();
    EXPECT_FALSE(m.missionsMenu->IsPanelShowing());
    // Taken while the screen is hidden but built, so any extra child after the next show would be
    // a second copy.
    const int children = scene.canvasObject->transform()->childCount();
    m.ShowMissionsMenu();
    // Shown at once, from the same layout.
    EXPECT_TRUE(m.missionsMenu->IsPanelShowing());
    scene.Frames();
    EXPECT_EQ(m.missionsMenu->panel, panel);
    EXPECT_EQ(scene.canvasObject->transform()->childCount(), children);
    // Showing again must not record the order a second time, or later layouts would be given
    // indices that are too high.
    EXPECT_EQ(std::count(m.currentMenus.begin(), m.currentMenus.end(), 20), 1);
}

TEST(MenuLayout, AMissingLayoutLeavesTheScreenUnbuiltWithoutHarm)
{
    MenuTestScene scene;
    // The key has to be changed before the first show, which is when the layout is requested.
    scene.manager->missionsMenu->menuPrefab.runtimeKey = "Prefabs/Menus/NoSuchLayout.prefab.json";
    scene.manager->ShowMissionsMenu();
    scene.Frames();
    EXPECT_EQ(scene.manager->missionsMenu->panel, nullptr);
    EXPECT_FALSE(scene.manager->missionsMenu->IsPanelShowing());
    // Hiding a screen that was never built has to be harmless.
    scene.manager->missionsMenu->Hide();
    // A failed load leaves no entry behind, so it does not shift the layouts that come later.
    EXPECT_TRUE(scene.manager->currentMenus.empty());
}

TEST(MenuStack, OperationsLeaveTheExpectedStackAndScreens)
{
    using Step = std::function<void(MenuManager&)>;
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        // Listed from the bottom of the stack to the top.
        Names stack;
        // The visible screens, compared separately because hidden screens stay on the stack and
        // overlays leave the one below in view.
        Names showing;
    };
    const Step main = [](MenuManager& _m) { _m.ShowMainMenu(); };
    // The first flag of PopMenu decides whether the screen below comes back. Popping missions with
    // false leaves the main menu stacked but nothing visible. Popping the only screen falls back
    // to the main menu, so the stack does not end up empty. Opening a garage screen from the race
    // map takes the map off the stack, so going back from there leads to the main menu.
    const std::vector<Case> cases = {
        {"push hides the screen below",
         {main, [](MenuManager& _m) { _m.ShowMissionsMenu(); }},
         {"MenuMain", "MenuMissions"},
         {"MenuMissions"}},
        {"overlay keeps the screen below",
         {main, [](MenuManager& _m) { _m.ShowSettingsMenu(); }},
         {"MenuMain", "MenuSettings"},
         {"MenuMain", "MenuSettings"}},
        {"pop under an overlay shows the screen again",
         {main, [](MenuManager& _m) { _m.ShowMissionsMenu(); },
          [](MenuManager& _m) { _m.DisplayFreeFuelPopup(); },
          [](MenuManager& _m) { _m.PopMenu(true, true); }},
         {"MenuMain", "MenuMissions"},
         {"MenuMissions"}},
        {"pop of the last screen clears to the main menu",
         {[](MenuManager& _m) { _m.ShowMissionsMenu(); }, [](MenuManager& _m) { _m.PopMenu(true, true); }},
         {"MenuMain"},
         {"MenuMain"}},
        {"pop without showing leaves the screen below hidden",
         {main, [](MenuManager& _m) { _m.ShowMissionsMenu(); },
          [](MenuManager& _m) { _m.PopMenu(false, true); }},
         {"MenuMain"},
         {}},
        {"garage screens from the race map stack on the main menu",
         {main, [](MenuManager& _m) { _m.ShowRaceSelect(); }, [](MenuManager& _m) { _m.ShowUpgradesMenu(); }},
         {"MenuMain", "MenuCarPurchaseUpgrades"},
         {"MenuCarPurchaseUpgrades"}},
        {"dealership from the race map",
         {main, [](MenuManager& _m) { _m.ShowRaceSelect(); },
          [](MenuManager& _m) { _m.ShowCarPurchaseMenu(); }},
         {"MenuMain", "MenuCarPurchaseCars"},
         {"MenuCarPurchaseCars"}},
        {"cosmetics from the main menu keep the stack",
         {main, [](MenuManager& _m) { _m.ShowCosmeticsMenu(); }},
         {"MenuMain", "MenuCarPurchaseCosmetics"},
         {"MenuCarPurchaseCosmetics"}},
        {"clear hides every showing screen and shows the main menu",
         {main, [](MenuManager& _m) { _m.ShowMissionsMenu(); },
          [](MenuManager& _m) { _m.ShowSettingsMenu(); }, [](MenuManager& _m) { _m.ClearToMainMenu(); }},
         {"MenuMain"},
         {"MenuMain"}},
        {"clear without showing leaves the main menu hidden at the bottom",
         {main, [](MenuManager& _m) { _m.DisplayMenuFuelPurchase(); },
          [](MenuManager& _m) { _m.ClearToMainMenu(false); }},
         {"MenuMain"},
         {}},
        {"stack without showing",
         {main, [](MenuManager& _m) { _m.StackMenu(_m.storeMenu, false, true); }},
         {"MenuMain", "MenuStore"},
         {"MenuMain"}},
        {"hide top keeps it on the stack",
         {main, [](MenuManager& _m) { _m.ShowMissionsMenu(); }, [](MenuManager& _m) { _m.HideTopMenu(); }},
         {"MenuMain", "MenuMissions"},
         {}},
        {"race display then end of race",
         {main, [](MenuManager& _m) { _m.ShowRaceGameplayMenu(); },
          [](MenuManager& _m) { _m.ShowEndOfRaceMenu(true, false); }},
         {"MenuMain", "MenuRace", "MenuEndOfRace"},
         {"MenuEndOfRace"}},
    };
    for (const Case& c : cases)
    {
        // A fresh scene per row, so no stack or built layout carries over.
        MenuTestScene scene;
        for (const Step& step : c.steps)
        {
            step(*scene.manager);
            // Lets a layout requested by this step arrive before the next step acts on it.
            scene.Frames();
        }
        EXPECT_EQ(scene.StackNames(), c.stack) << c.name;
        EXPECT_EQ(scene.ShowingNames(), c.showing) << c.name;
    }
}

// With nothing stacked, callers still get a usable screen and not null, although the main menu has
// not been shown.
TEST(MenuStack, CurrentMenuFallsBackToTheMainMenu)
{
    MenuTestScene scene;
    EXPECT_EQ(scene.manager->CurrentMenu(), scene.manager->mainMenu);
    scene.manager->ShowMissionsMenu();
    EXPECT_EQ(scene.manager->CurrentMenu(), scene.manager->missionsMenu);
}

TEST(MenuStack, SafeAreaTopBoxIsClearOnlyDuringTheRace)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    // No frames are run in this test: the colour has to change during the call, before any layout
    // is built.
    m.ShowRaceGameplayMenu();
    EXPECT_EQ(scene.topBox->color, engine::Color::clear());
    m.ShowEndOfRaceMenu(false, true);
    EXPECT_EQ(scene.topBox->color, engine::Color::black());
    // The call passed false and true, so the first argument says who won and the second marks the
    // result as fake.
    EXPECT_TRUE(m.endOfRaceMenu->isFake);
    EXPECT_FALSE(m.endOfRaceMenu->isWinner);
    // Leaves the race a second way, by clearing the stack, which must restore the colour just as
    // the end screen does.
    m.ShowRaceGameplayMenu();
    m.ClearToMainMenu();
    EXPECT_EQ(scene.topBox->color, engine::Color::black());
}

TEST(MenuStack, TopBarFollowsTheShownScreensFlags)
{
    MenuTestScene scene;
    MenuManager& m = *scene.manager;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    // The flags are read when the screen is shown, so they are set before the call.
    m.missionsMenu->showTopInfoBar = true;
    m.missionsMenu->headerBarStyle = TopInfoBar::HeaderBarStyle::LevelCashShop;
    m.missionsMenu->showInfoBarGradient = false;
    m.ShowMissionsMenu();
    scene.Frames();
    TopInfoBarRefs* bar = m.topInfoBar->referenceScript;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->mainPanel->activeSelf());
    EXPECT_TRUE(bar->userLevelArea->activeSelf());
    // The chosen style includes the level area but not the fuel button, which shows that the
    // screen's own style reached the bar.
    EXPECT_FALSE(bar->fuelButton->gameObject()->activeSelf());
    EXPECT_FALSE(bar->gradient->activeSelf());
    // The bar follows the newly shown screen, even though missions still lies beneath it with its
    // flag set.
    m.ShowSettingsMenu();
    scene.Frames();
    EXPECT_FALSE(bar->mainPanel->activeSelf());
}

namespace
{
// A screen without a layout that counts what reaches it.
class CountingMenu : public IMenu
{
public:
    int updates = 0;
    int backs = 0;
    void OnUpdate() override { ++updates; }
    // Replaces the inherited back behaviour, so the screen stays on the stack and repeated presses
    // can be counted.
    void OnBackButtonPressed() override { ++backs; }
};
} // namespace

TEST(MenuTick, OnlyTheTopScreenIsTicked)
{
    MenuTestScene scene;
    auto* lower = engine::GameObject::Create("Lower")->AddComponent<CountingMenu>();
    auto* upper = engine::GameObject::Create("Upper")->AddComponent<CountingMenu>();
    // Stacked without being shown, so it is the position on the stack, not visibility, that
    // decides who is ticked.
    scene.manager->StackMenu(lower, false, false);
    scene.manager->StackMenu(upper, false, false);
    scene.Frames(3);
    EXPECT_EQ(upper->updates, 3);
    EXPECT_EQ(lower->updates, 0);
}

TEST(MenuBackKey, GoesToTheTopScreenOnceAndNotWhileAMessageShows)
{
    MenuTestScene scene;
    auto* lower = engine::GameObject::Create("Lower")->AddComponent<CountingMenu>();
    auto* upper = engine::GameObject::Create("Upper")->AddComponent<CountingMenu>();
    scene.manager->StackMenu(lower, false, false);
    scene.manager->StackMenu(upper, false, false);

    scene.PressKey(engine::KeyCode::Escape);
    scene.PressKey(engine::KeyCode::P);
    scene.PressKey(engine::KeyCode::Space);
    // Escape and P both act as the back key and Space does not, so three presses count as two.
    EXPECT_EQ(upper->backs, 2);
    EXPECT_EQ(lower->backs, 0);

    std::vector<QMMsgBoxResponse> answers;
    QMMsgBox::Show("Delete Cloud Save", "Sure?", QMMsgBoxType::YesNo,
                   [&](QMMsgBoxResponse _r) { answers.push_back(_r); });
    // The request is picked up on a later frame, and only then is there a current message to
    // inspect.
    scene.Frames(1);
    ASSERT_TRUE(QMMsgBox::IsShowingDialog());
    // The box turns the title into capitals, so the text passed in is not what is displayed.
    EXPECT_EQ(scene.msgBox->currentMessage->title, "DELETE CLOUD SAVE");
    // P neither closes the box nor reaches a screen.
    scene.PressKey(engine::KeyCode::P);
    EXPECT_TRUE(QMMsgBox::IsShowingDialog());
    // Escape answers the box alone.
    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(QMMsgBox::IsShowingDialog());
    // Escape on a yes/no question counts as No and is delivered once.
    EXPECT_EQ(answers, std::vector<QMMsgBoxResponse>{QMMsgBoxResponse::No});
    EXPECT_EQ(upper->backs, 2);
    // With the box gone, the key reaches the top screen again.
    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(upper->backs, 3);
}

TEST(MenuBackKey, RoutesThroughTheScreensOwnBackBehaviour)
{
    struct Case
    {
        const char* name;
        // False starts the row with an empty stack, which the last row needs.
        bool onMainMenu;
        std::function<void(MenuManager&)> open;
        Names stack;
        Names showing;
    };
    const std::vector<Case> cases = {
        {"settings overlay clears to the main menu",
         true,
         [](MenuManager& _m) { _m.ShowSettingsMenu(); },
         {"MenuMain"},
         {"MenuMain"}},
        {"missions go back to the main menu",
         true,
         [](MenuManager& _m) { _m.ShowMissionsMenu(); },
         {"MenuMain"},
         {"MenuMain"}},
        {"the main menu stays", true, [](MenuManager&) {}, {"MenuMain"}, {"MenuMain"}},
        {"loading ignores the key",
         true,
         [](MenuManager& _m) { _m.ShowLoadingMenu({}); },
         {"MenuMain", "MenuLoading"},
         {"MenuLoading"}},
        {"an empty stack ignores the key", false, [](MenuManager&) {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        MenuTestScene scene;
        if (c.onMainMenu)
        {
            scene.manager->ShowMainMenu();
            // The main menu has to be built before the row's own screen is opened over it.
            scene.Frames();
        }
        c.open(*scene.manager);
        scene.Frames();
        scene.PressKey(engine::KeyCode::Escape);
        // Gives the screens revealed by the back key time to appear before the names are compared.
        scene.Frames();
        EXPECT_EQ(scene.StackNames(), c.stack) << c.name;
        EXPECT_EQ(scene.ShowingNames(), c.showing) << c.name;
    }
}

TEST(MenuStack, ManagerAndMessageBoxForgetThemselvesWhenTheirSceneGoes)
{
    MenuTestScene scene;
    ASSERT_EQ(MenuManager::Instance, scene.manager);
    ASSERT_EQ(QMMsgBox::Instance, scene.msgBox);
    // The object is removed on a following frame, hence the frame run next. The message box goes
    // with it, and scene.manager and scene.msgBox must not be used from here on.
    engine::Destroy(scene.manager->gameObject());
    scene.Frames(1);
    EXPECT_EQ(MenuManager::Instance, nullptr);
    EXPECT_EQ(QMMsgBox::Instance, nullptr);
    EXPECT_FALSE(QMMsgBox::IsShowingDialog());
    // Without an instance the request is dropped and leaves only a log entry, so callers need not
    // check first.
    QMMsgBox::Show("Title", "Text");
    EXPECT_TRUE(engine::Debug::HistoryContains("QMMsgBox:: Show(): Instance is null!!!"));
}
