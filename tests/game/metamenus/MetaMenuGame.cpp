/*
 * Runs the whole game without a window for tests: it boots with the tutorial finished, steps
 * frames until the main menu shows, and then offers taps and queries. Booting has to come first,
 * since the menu accessor dereferences the manager singleton without a check. A tap on an object
 * is turned into a tap on its path, so both forms share the same checks and the same two frames
 * afterwards.
 */
#include "MetaMenuGame.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/NMenu/IMenu.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"

MetaMenuGame::MetaMenuGame() = default;
MetaMenuGame::~MetaMenuGame() = default;

bool MetaMenuGame::BootToMainMenu()
{
    // Must be stored before the boot, which would otherwise start from whatever step the
    // preferences hold.
    engine::PreferenceStore::SetString("CurrentTutorialStep", "TutorialComplete");
    if (!host.Boot())
        return false;
    // Gives up after 1200 frames, which is 20 seconds at 60 frames a second. The singletons are
    // looked up anew in every frame because they appear during the boot.
    for (int i = 0; i < 20 * 60; ++i)
    {
        host.Frames(1);
        MenuManager* menus = MenuManager::Instance;
        if (GameManager::Instance && menus && menus->mainMenu && menus->mainMenu->IsPanelShowing())
        {
            // The loading cover leaves 2 s after the menu shows.
            host.Seconds(2.5);
            return true;
        }
    }
    return false;
}

void MetaMenuGame::Tap(const std::string& _path)
{
    // The host checks the button after the click; a button that hides itself when pressed then reads
    // as not interactable although the press went through.
    engine::GameObject* target = engine::TestHost::Find(_path);
    auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
    const bool usable = button && button->IsInteractable();
    std::string error;
    const bool tapped = engine::TestHost::Tap(_path, &error);
    // The state from before the tap decides: a button that was already locked still fails the
    // test.
    const bool hidSelf = usable && error.ends_with("is not interactable");
    EXPECT_TRUE(tapped || hidSelf) << _path << ": " << error;
    host.Frames(2);
}

std::vector<std::string> MetaMenuGame::StackNames() const
{
    std::vector<std::string> names;
    for (IMenu* menu : Menus().MenuStack())
        names.push_back(menu->gameObject()->name);
    return names;
}

MenuManager& MetaMenuGame::Menus()
{
    return *MenuManager::Instance;
}

void MetaMenuGame::Tap(const engine::GameObject* _object)
{
    // This assertion leaves just this function, so the calling test carries on after the failure.
    ASSERT_NE(_object, nullptr);
    Tap(PathOf(_object));
}

std::string MetaMenuGame::PathOf(const engine::GameObject* _object)
{
    std::string path = _object->name;
    // Puts each parent's name in front until the root is reached, as in
    // "Canvas/UIHolder/animationCoin". Siblings with the same name get the same path.
    for (engine::Transform* t = _object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

int MetaMenuGame::PageViews(const std::string& _page)
{
    int count = 0;
    // A match is a text parameter equal to the page name, whatever its key; parameters of other
    // types are skipped.
    for (const auto& record :
         engine::AnalyticsService::Instance().Events(engine::AnalyticsService::ScreenViewEvent))
        for (const auto& p : record.parameters)
            if (const auto* s = std::get_if<std::string>(&p.value); s && *s == _page)
                ++count;
    return count;
}
