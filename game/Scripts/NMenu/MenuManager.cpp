/*
 * Keeps the open menu screens in a vector used as a stack, whose last entry gets the frame update
 * and, unless a message box or the nitro popup takes it, the back key. PushMenu hides the current
 * screen, OverlayMenu leaves it showing, and StackMenu can add a screen without showing it;
 * PopMenu and ClearToMainMenu undo them. The methods that open a particular screen mostly wrap
 * these calls. A separate sorted list, currentMenus, gives MenuLayoutBuilder the canvas position
 * of a new layout. OnAwake has to run before other code reaches the manager through Instance.
 */
#include "game/Scripts/NMenu/MenuManager.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/NMenu/IMenu.h"
#include "game/Scripts/NMenu/MenuComponents/MissionNotification.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuComponents/StockRimsPopup.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/MenuScripts/MenuDeliveryTimer.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFreeFuel.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMissions.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/MenuSettings.h"
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"
#include "game/Scripts/NMenu/MenuScripts/RaceOverviewPanel.h"

static engine::ComponentRegistration<MenuManager> registration("MenuManager");

MenuManager::~MenuManager()
{
    // A save wipe reloads the scenes; nothing may reach this manager afterwards.
    if (Instance == this)
        Instance = nullptr;
}

IMenu* MenuManager::CurrentMenu() const
{
    return menuStack.empty() ? mainMenu : menuStack.back();
}

void MenuManager::OnAwake()
{
    Instance = this;
}

void MenuManager::OnUpdate()
{
    // The tick comes before the back key checks, so the top screen keeps updating under a message
    // box. Screens below the top get no tick, even when an overlay leaves them visible.
    if (!menuStack.empty())
        menuStack.back()->OnUpdate();

    bool backPressed =
        engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetKeyDown(engine::KeyCode::P);
    // While a message box shows it answers Escape itself, and P does nothing.
    if (!backPressed || QMMsgBox::IsShowingDialog())
        return;
    // The nitro popup lies over the top screen without being on the stack; the back key is its own
    // while it shows, so the screen it was opened for stays underneath it.
    if (nitroEmptyPopup != nullptr && nitroEmptyPopup->IsShowing())
    {
        nitroEmptyPopup->OnBackButtonPressed();
        return;
    }
    // The stack is tested and read again because the OnUpdate call above may have pushed or popped
    // a screen.
    if (!menuStack.empty())
        menuStack.back()->OnBackButtonPressed();
}

void MenuManager::PushMenu(IMenu* _menu, bool _animate)
{
    // The current screen is looked up before the push, since afterwards CurrentMenu would return
    // the new one. The new screen is on the stack before its Show runs, so code called from Show
    // already sees it as current.
    if (IMenu* current = CurrentMenu())
        current->Hide();
    menuStack.push_back(_menu);
    _menu->Show(_animate);
}

void MenuManager::OverlayMenu(IMenu* _menu, bool _animate)
{
    menuStack.push_back(_menu);
    _menu->Show(_animate);
}

void MenuManager::StackMenu(IMenu* _menu, bool _andShow, bool _animate)
{
    menuStack.push_back(_menu);
    if (_andShow)
        _menu->Show(_animate);
}

void MenuManager::PopMenu(bool _showMenuUnderneath, bool _animate)
{
    // Callers never pop an empty stack; doing nothing is the safe answer if one does.
    if (menuStack.empty())
        return;
    // Taken off the stack before Hide, so anything Hide calls finds the screen underneath as the
    // current one.
    IMenu* top = menuStack.back();
    menuStack.pop_back();
    top->Hide();
    if (!_showMenuUnderneath)
        return;
    // Popping the last screen would leave nothing to tick or to receive the back key, so the main
    // menu is put back on the stack instead.
    if (menuStack.empty())
        ClearToMainMenu(true);
    else
        menuStack.back()->Show(_animate);
}

void MenuManager::HideTopMenu()
{
    // The hidden screen stays on the stack, so it still gets its tick and the back key.
    if (!menuStack.empty())
        menuStack.back()->Hide();
}

void MenuManager::ClearToMainMenu()
{
    ClearToMainMenu(true);
}

void MenuManager::ShowMainMenu()
{
    ClearToMainMenu(true);
}

void MenuManager::ClearToMainMenu(bool _showMainMenu)
{
    ToggleTopBox(true);
    // Screens are hidden from the top down, skipping those already hidden by a push over them.
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it)
        if ((*it)->IsPanelShowing())
            (*it)->Hide();
    menuStack.clear();
    // With the stack empty, CurrentMenu falls back to mainMenu, so PushMenu hides the main menu
    // once before showing it. The other branch leaves it stacked but unshown, ready for a later
    // pop to reveal it.
    if (_showMainMenu)
        PushMenu(mainMenu, true);
    else
        StackMenu(mainMenu, false, true);
}

int MenuManager::GetMenuOrder(int _desiredOrder)
{
    // Inserts before the first larger order, so equal orders keep their build sequence and the
    // newer layout is drawn above the older. With {10, 20, 20, 30}, asking for 20 stops at 30 and
    // returns 3; asking for 40 appends and returns 4. The result matches the canvas only while the
    // canvas children are these layouts in this order.
    for (std::size_t i = 0; i < currentMenus.size(); ++i)
        if (currentMenus[i] > _desiredOrder)
        {
            currentMenus.insert(currentMenus.begin() + static_cast<std::ptrdiff_t>(i), _desiredOrder);
            return static_cast<int>(i);
        }
    currentMenus.push_back(_desiredOrder);
    return static_cast<int>(currentMenus.size()) - 1;
}

void MenuManager::CheckRaceMenuActive()
{
    // Garage screens opened from the race map stack on the main menu, not on the map.
    if (CurrentMenu() == raceSelect)
        ClearToMainMenu(true);
}

void MenuManager::ShowRaceSelect()
{
    PushMenu(raceSelect, true);
}

void MenuManager::ShowRaceGameplayMenu()
{
    ToggleTopBox(false);
    PushMenu(raceMenu, true);
}

void MenuManager::ShowEndOfRaceMenu(bool _isWinner, bool _fakeRace)
{
    ToggleTopBox(true);
    // The result is stored before the push because PushMenu calls Show at once.
    endOfRaceMenu->isFake = _fakeRace;
    endOfRaceMenu->isWinner = _isWinner;
    GameFlowManager::playerWonRace = _isWinner;
    PushMenu(endOfRaceMenu, true);
}

void MenuManager::ShowCarPurchaseMenu()
{
    CheckRaceMenuActive();
    PushMenu(carPurchaseMenu, true);
}

void MenuManager::ShowUpgradesMenu()
{
    CheckRaceMenuActive();
    PushMenu(carPurchaseUpgradesMenu, true);
}

void MenuManager::ShowCosmeticsMenu()
{
    CheckRaceMenuActive();
    PushMenu(carCosmeticsMenu, true);
}

void MenuManager::ShowMissionsMenu()
{
    PushMenu(missionsMenu, true);
}

void MenuManager::DisplayMenuFuelPurchase()
{
    PushMenu(fuelPurchaseMenu, true);
}

void MenuManager::DisplayStore()
{
    PushMenu(storeMenu, true);
}

void MenuManager::ShowSettingsMenu()
{
    OverlayMenu(settingsMenu, true);
}

void MenuManager::DisplayFreeFuelPopup()
{
    OverlayMenu(freeFuelPopup, true);
}

void MenuManager::ShowLoadingMenu(std::function<void()> _onLoadScreen)
{
    ToggleTopBox(true);
    // Repeats the steps of PushMenu by hand because the loading screen's Show takes a callback
    // instead of the animate flag.
    if (IMenu* current = CurrentMenu())
        current->Hide();
    menuStack.push_back(loadingMenu);
    loadingMenu->Show(std::move(_onLoadScreen));
}

void MenuManager::ShowDeliveryPopup(UpgradePurchaseType _upgradeType, CarType _carType)
{
    // Calls the popup directly, without stacking it here, so the current screen is neither hidden
    // nor replaced.
    deliveryTimerPopup->Show(_upgradeType, _carType);
}

void MenuManager::ShowRaceOverviewPanel(Race* _race)
{
    if (raceOverviewPanel)
        raceOverviewPanel->Show(_race);
}

void MenuManager::HideRaceOverviewPanel()
{
    if (raceOverviewPanel)
        raceOverviewPanel->Hide();
}

void MenuManager::ToggleTopBox(bool _black)
{
    if (notchManager)
        notchManager->ToggleBoxColour(_black);
}

void MenuManager::Reflect(engine::Fields& _fields)
{
    // The pointers are assigned through these fields and nowhere else in this class. notchManager,
    // nitroEmptyPopup and raceOverviewPanel are tested for null before use here; the screens that
    // get pushed are not, so they have to be set.
    _fields.Field("canvas", canvas);
    _fields.Field("mainMenu", mainMenu);
    _fields.Field("raceSelect", raceSelect);
    _fields.Field("raceMenu", raceMenu);
    _fields.Field("endOfRaceMenu", endOfRaceMenu);
    _fields.Field("carPurchaseUpgradesMenu", carPurchaseUpgradesMenu);
    _fields.Field("carPurchaseMenu", carPurchaseMenu);
    _fields.Field("carCosmeticsMenu", carCosmeticsMenu);
    _fields.Field("loadingMenu", loadingMenu);
    _fields.Field("settingsMenu", settingsMenu);
    _fields.Field("missionsMenu", missionsMenu);
    _fields.Field("fuelPurchaseMenu", fuelPurchaseMenu);
    _fields.Field("storeMenu", storeMenu);
    _fields.Field("deliveryTimerPopup", deliveryTimerPopup);
    _fields.Field("freeFuelPopup", freeFuelPopup);
    _fields.Field("crewOverview", crewOverview);
    _fields.Field("crewDialogueMenu", crewDialogueMenu);
    _fields.Field("topInfoBar", topInfoBar);
    _fields.Field("notchManager", notchManager);
    _fields.Field("stockRimsPopup", stockRimsPopup);
    _fields.Field("missionNotification", missionNotification);
    _fields.Field("nitroEmptyPopup", nitroEmptyPopup);
    _fields.Field("raceOverviewPanel", raceOverviewPanel);
}
