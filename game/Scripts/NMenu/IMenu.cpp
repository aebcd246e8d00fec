/*
 * Gives menu screens their shared behaviour: showing and hiding the panel, setting the info bar
 * and frame speed, and going back. A screen whose layout is loaded on demand goes through
 * ShowWithLayout, which builds it once, binds it, stores its root as the panel and then continues
 * the show.
 */
#include "game/Scripts/NMenu/IMenu.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/ReferenceScript.h"
#include "game/Scripts/Rendering/RenderingManager.h"

static engine::ComponentRegistration<IMenu> registration("IMenu");

void IMenu::Show(bool)
{
    // The panel is null until a layout has been built, so it is tested here and in Hide.
    if (panel)
        panel->SetActive(true);
    MenuManager* manager = MenuManager::Instance;
    if (manager && manager->topInfoBar)
    {
        if (showTopInfoBar)
            manager->topInfoBar->Show(headerBarStyle, showInfoBarGradient);
        else
            manager->topInfoBar->Hide();
    }
    if (RenderingManager::Instance)
        RenderingManager::Instance->RequestNewFrameSpeed(requiredFrameSpeed);
}

void IMenu::OnUpdate() {}

void IMenu::Hide()
{
    if (panel)
        panel->SetActive(false);
}

void IMenu::OnBackButtonPressed()
{
    if (MenuManager::Instance)
        MenuManager::Instance->PopMenu(true, true);
}

bool IMenu::IsPanelShowing() const
{
    return panel && panel->activeSelf();
}

void IMenu::Reflect(engine::Fields& _fields)
{
    _fields.Field("showAdBanner", showAdBanner);
    _fields.Field("showBottomNavigation", showBottomNavigation);
    _fields.Field("showTopInfoBar", showTopInfoBar);
    _fields.Field("showInfoBarGradient", showInfoBarGradient);
    _fields.Field("requiredFrameSpeed", requiredFrameSpeed);
    _fields.Field("headerBarStyle", headerBarStyle);
}

// When already built, the continuation runs at once, inside this call; otherwise it runs from the
// builder's callback.
void IMenu::ShowWithLayout(const engine::AssetReference& _menuPrefab, bool _built, bool _stretch,
                           BindLayout _bind, std::function<void()> _continueShow)
{
    if (_built)
    {
        _continueShow();
        return;
    }
    // A show during loading is dropped along with its continuation; the one from the first call
    // runs when the layout arrives.
    if (layoutBuilding)
        return;
    layoutBuilding = true;
    // The callback may run after this screen is destroyed, so it holds a handle that can be tested
    // and not a bare pointer.
    engine::Handle<IMenu> self(this);
    std::string key = _menuPrefab.runtimeKey;
    MenuLayoutBuilder::Build(
        _menuPrefab, _stretch,
        [self, key, bind = std::move(_bind), next = std::move(_continueShow)](ReferenceScript* _holder)
        {
            IMenu* menu = self.Get();
            if (!menu)
            {
                // The screen went with its scene while the layout was loading.
                MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                return;
            }
            // A broken layout stays unbuilt: later shows have no effect.
            if (!bind(_holder))
            {
                engine::Debug::LogError("Menu layout's holder is not the screen's own: " + key);
                MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                // The building flag is still set on this path, and that is what turns later shows
                // away.
                return;
            }
            menu->layoutBuilding = false;
            // Set before the continuation runs, so that a Show called from there finds a panel to
            // activate.
            menu->panel = _holder->gameObject();
            next();
        });
}

void IMenu::LogPageView(std::string_view _pageName)
{
    QMFirebaseManager::Analytics().LogPageView(std::string(_pageName));
}
