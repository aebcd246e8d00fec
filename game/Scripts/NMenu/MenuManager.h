#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Scripts/Cars/CarType.h"
#include "game/Scripts/Cars/UpgradePurchaseType.h"

namespace engine
{
class Transform;
}
class IMenu;
class MenuMain;
class MenuRaceSelect;
class MenuRace;
class MenuEndOfRace;
class MenuCarPurchaseUpgrades;
class MenuCarPurchaseCars;
class MenuCarPurchaseCosmetics;
class MenuLoading;
class MenuSettings;
class MenuMissions;
class MenuFuelPurchase;
class MenuStore;
class MenuDeliveryTimer;
class MenuFreeFuel;
class MenuCrewOverview;
class CrewDialogueMenu;
class TopInfoBar;
class NotchManager;
class StockRimsPopup;
class MissionNotification;
class NitroEmptyPopup;
class Race;
class RaceOverviewPanel;

// Owns the screens of the menu scene: the screen stack, the drawing order of layouts on the menu
// canvas, the per-frame tick of the top screen and the back key. The scene root calls OnAwake at
// start-up and OnUpdate every frame.
class MenuManager : public engine::Behaviour
{
public:
    static inline MenuManager* Instance = nullptr;

    ~MenuManager() override;

    // Set in the scene; the manager never creates or destroys a screen.
    engine::Transform* canvas = nullptr;
    MenuMain* mainMenu = nullptr;
    MenuRaceSelect* raceSelect = nullptr;
    MenuRace* raceMenu = nullptr;
    MenuEndOfRace* endOfRaceMenu = nullptr;
    MenuCarPurchaseUpgrades* carPurchaseUpgradesMenu = nullptr;
    MenuCarPurchaseCars* carPurchaseMenu = nullptr;
    MenuCarPurchaseCosmetics* carCosmeticsMenu = nullptr;
    MenuLoading* loadingMenu = nullptr;
    MenuSettings* settingsMenu = nullptr;
    MenuMissions* missionsMenu = nullptr;
    MenuFuelPurchase* fuelPurchaseMenu = nullptr;
    MenuStore* storeMenu = nullptr;
    MenuDeliveryTimer* deliveryTimerPopup = nullptr;
    MenuFreeFuel* freeFuelPopup = nullptr;
    // Plain components, not screens of the stack.
    MenuCrewOverview* crewOverview = nullptr;
    CrewDialogueMenu* crewDialogueMenu = nullptr;
    TopInfoBar* topInfoBar = nullptr;
    NotchManager* notchManager = nullptr;
    // Sells the car a stock rim belongs to; not a stacked screen.
    StockRimsPopup* stockRimsPopup = nullptr;
    // The mission toast; unstacked, it builds and hides its own layout.
    MissionNotification* missionNotification = nullptr;
    // Not a stacked screen: it shows and hides its own layout.
    NitroEmptyPopup* nitroEmptyPopup = nullptr;
    // The versus panel over the grid cut-scene; not a stacked screen.
    RaceOverviewPanel* raceOverviewPanel = nullptr;

    // The menuOrder of every layout built so far, ascending; it only grows.
    std::vector<int> currentMenus;

    // Bottom first, top last.
    const std::vector<IMenu*>& MenuStack() const { return menuStack; }
    // The top of the stack, or the main menu when the stack is empty.
    IMenu* CurrentMenu() const;

    void OnAwake();
    void OnUpdate();

    void PushMenu(IMenu* _menu, bool _animate);
    void OverlayMenu(IMenu* _menu, bool _animate);
    void StackMenu(IMenu* _menu, bool _andShow, bool _animate);
    void PopMenu(bool _showMenuUnderneath, bool _animate);
    void HideTopMenu();
    void ClearToMainMenu();
    void ShowMainMenu();
    void ClearToMainMenu(bool _showMainMenu);
    // The sibling index on the canvas for a new layout of that order.
    int GetMenuOrder(int _desiredOrder);

    void CheckRaceMenuActive();
    void ShowRaceSelect();
    void ShowRaceGameplayMenu();
    void ShowEndOfRaceMenu(bool _isWinner, bool _fakeRace);
    void ShowCarPurchaseMenu();
    void ShowUpgradesMenu();
    void ShowCosmeticsMenu();
    void ShowMissionsMenu();
    void DisplayMenuFuelPurchase();
    void DisplayStore();
    void ShowSettingsMenu();
    void DisplayFreeFuelPopup();
    // _onLoadScreen runs once the loading cover is on screen.
    void ShowLoadingMenu(std::function<void()> _onLoadScreen);
    void ShowDeliveryPopup(UpgradePurchaseType _upgradeType, CarType _carType);
    void ShowRaceOverviewPanel(Race* _race);
    void HideRaceOverviewPanel();

    void Reflect(engine::Fields& _fields) override;

private:
    void ToggleTopBox(bool _black);

    std::vector<IMenu*> menuStack;
};
