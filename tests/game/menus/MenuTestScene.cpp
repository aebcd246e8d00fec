/*
 * Builds a menu scene in code so that tests can drive the menu manager and read back which screens
 * are stacked or showing. The constructor creates the screens, hands them to the manager's fields,
 * adds the component that ticks manager and message box, and wakes both after that. From then on
 * the scene moves through frames run by the test host. The name queries differ in source: one
 * walks the manager's own stack, the other filters the fixed list of screens by whether their
 * panels show.
 */
#include "MenuTestScene.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/NMenu/MenuComponents/NotchManager.h"
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCosmetics.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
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

namespace
{
// The new object is a child of the holder and is called after its layout, so "InGame" gives an
// object "InGameScreen" that loads "Prefabs/Menus/InGame.prefab.json". The layout name is free of
// the class name: MenuRace uses "InGame".
template <class T> T* AddScreen(engine::GameObject* _holder, const char* _layout)
{
    auto* screen =
        engine::GameObject::Create(std::string(_layout) + "Screen", _holder->transform())->AddComponent<T>();
    screen->menuPrefab.assetGUID = _layout;
    screen->menuPrefab.runtimeKey = std::string("Prefabs/Menus/") + _layout + ".prefab.json";
    return screen;
}
} // namespace

void MenuTestRoot::Update()
{
    // Neither pointer is tested for null, so both must be set before a frame runs; the scene's
    // constructor does this ahead of its first Frames call.
    manager->OnUpdate();
    msgBox->OnUpdate();
}

MenuTestScene::MenuTestScene()
{
    canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* root = engine::GameObject::Create("MenuRoot");
    manager = root->AddComponent<MenuManager>();
    manager->canvas = canvasObject->transform();
    // A screen added to this block also belongs in AllScreens, or ShowingNames will not report it.
    manager->mainMenu = AddScreen<MenuMain>(root, "MainMenu");
    manager->raceSelect = AddScreen<MenuRaceSelect>(root, "RaceSelect");
    manager->raceMenu = AddScreen<MenuRace>(root, "InGame");
    manager->endOfRaceMenu = AddScreen<MenuEndOfRace>(root, "EndOfRace");
    manager->carPurchaseUpgradesMenu = AddScreen<MenuCarPurchaseUpgrades>(root, "Upgrades");
    manager->carPurchaseMenu = AddScreen<MenuCarPurchaseCars>(root, "CarPurchase");
    manager->carCosmeticsMenu = AddScreen<MenuCarPurchaseCosmetics>(root, "Cosmetics");
    manager->loadingMenu = AddScreen<MenuLoading>(root, "LoadingScreen");
    manager->settingsMenu = AddScreen<MenuSettings>(root, "Settings");
    manager->missionsMenu = AddScreen<MenuMissions>(root, "Missions");
    manager->fuelPurchaseMenu = AddScreen<MenuFuelPurchase>(root, "FuelPurchase");
    manager->storeMenu = AddScreen<MenuStore>(root, "Store");
    manager->deliveryTimerPopup = AddScreen<MenuDeliveryTimer>(root, "DeliveryTimer");
    manager->freeFuelPopup = AddScreen<MenuFreeFuel>(root, "FreeFuel");
    // The top bar sits on the root itself instead of a child object, so AddScreen does not fit and
    // its prefab reference is filled in by hand after the same pattern.
    manager->topInfoBar = root->AddComponent<TopInfoBar>();
    manager->topInfoBar->menuPrefab.assetGUID = "TopInfoBar";
    manager->topInfoBar->menuPrefab.runtimeKey = "Prefabs/Menus/TopInfoBar.prefab.json";
    manager->notchManager = root->AddComponent<NotchManager>();
    topBox = engine::GameObject::CreateWith<engine::RectTransform>("TopBox", canvasObject->transform())
                 ->AddComponent<engine::Image>();
    manager->notchManager->topBlackBoxImage = topBox;
    msgBox = root->AddComponent<QMMsgBox>();

    auto* sceneRoot = root->AddComponent<MenuTestRoot>();
    sceneRoot->manager = manager;
    sceneRoot->msgBox = msgBox;
    // Waking comes after every field above has its value, so whatever these calls read from the
    // fields is not null.
    manager->OnAwake();
    msgBox->OnAwake();
    msgBox->OnStart();
    Frames(1);
}

void MenuTestScene::PressKey(engine::KeyCode _key)
{
    engine::Input::InjectKey(_key, true);
    engine::Input::InjectKey(_key, false);
    // Down in the first frame, up in the second, so the next press of the same key counts again.
    Frames(2);
}

std::vector<IMenu*> MenuTestScene::AllScreens() const
{
    MenuManager& m = *manager;
    // This order is the order of the names in ShowingNames, which matters to a test that compares
    // whole vectors.
    return {m.mainMenu,
            m.raceSelect,
            m.raceMenu,
            m.endOfRaceMenu,
            m.carPurchaseUpgradesMenu,
            m.carPurchaseMenu,
            m.carCosmeticsMenu,
            m.loadingMenu,
            m.settingsMenu,
            m.missionsMenu,
            m.fuelPurchaseMenu,
            m.storeMenu,
            m.deliveryTimerPopup,
            m.freeFuelPopup};
}

std::vector<std::string> MenuTestScene::StackNames() const
{
    std::vector<std::string> names;
    // The type gives the name because the objects here are called after their layouts: the main
    // menu's object is "MainMenuScreen".
    for (IMenu* menu : manager->MenuStack())
        names.emplace_back(engine::TypeRegistry::TypeNameOf(*menu));
    return names;
}

std::vector<std::string> MenuTestScene::ShowingNames() const
{
    std::vector<std::string> names;
    // The stack plays no part here, so a screen that is stacked but hidden is left out.
    for (IMenu* menu : AllScreens())
        if (menu->IsPanelShowing())
            names.emplace_back(engine::TypeRegistry::TypeNameOf(*menu));
    return names;
}
