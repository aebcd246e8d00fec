/*
 * Builds in code the menu scene that the tests beside it share. The constructor puts the manager,
 * two menus, the top bar and the sprites under one root, points the layouts at their prefab files
 * and ends by running one frame. The clock on the root hands the engine's frame time to TempData
 * on each update.
 */
#include "MenuComponentsScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuFuelPurchase.h"
#include "game/Scripts/NMenu/MenuScripts/MenuStore.h"

void MenuComponentsClock::Update()
{
    TempData::deltaTime = engine::Time::deltaTime();
}

MenuComponentsScene::MenuComponentsScene()
{
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    root = engine::GameObject::Create("MenuRoot");
    root->AddComponent<MenuComponentsClock>();
    manager = root->AddComponent<MenuManager>();
    manager->canvas = canvas->transform();
    manager->fuelPurchaseMenu =
        engine::GameObject::Create("Fuel", root->transform())->AddComponent<MenuFuelPurchase>();
    manager->fuelPurchaseMenu->menuPrefab.runtimeKey = "Prefabs/Menus/FuelPurchase.prefab.json";
    manager->storeMenu = engine::GameObject::Create("Store", root->transform())->AddComponent<MenuStore>();
    manager->storeMenu->menuPrefab.runtimeKey = "Prefabs/Menus/Store.prefab.json";
    topBar = root->AddComponent<TopInfoBar>();
    topBar->menuPrefab.assetGUID = "TopInfoBar";
    topBar->menuPrefab.runtimeKey = "Prefabs/Menus/TopInfoBar.prefab.json";
    manager->topInfoBar = topBar;
    // Called by hand once the canvas, menus and top bar are assigned, so the manager wakes with
    // its references in place. The sprites' own OnAwake below likewise comes after their names are
    // filled in.
    manager->OnAwake();

    sprites = root->AddComponent<MenuSprites>();
    sprites->premiumCurrencySprite = "gem";
    sprites->coinRewardSprite = "coin";
    sprites->blueFuel = "blueFuel";
    sprites->goldFuel = "goldFuel";
    sprites->tierSprites = {"tierA", "tierB", "tierC"};
    for (int i = 0; i < 15; ++i)
        sprites->carIcons.push_back("icon" + std::to_string(i));
    sprites->OnAwake();
    Frames(1);
}
