#pragma once
#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/Rendering/RequiredFrameSpeed.h"

namespace engine
{
class GameObject;
struct AssetReference;
} // namespace engine
class ReferenceScript;

// Base of every screen. A screen lives in the menu scene for the whole run; its layout is built on its
// first show and then only switched on and off.
class IMenu : public engine::Behaviour
{
public:
    // Designer flags that nothing in the menus reads.
    bool showAdBanner = false;
    bool showBottomNavigation = false;
    // The top bar shows with this screen, in headerBarStyle; otherwise it is hidden.
    bool showTopInfoBar = false;
    bool showInfoBarGradient = true;
    // Root of the built layout; null until the layout exists.
    engine::GameObject* panel = nullptr;
    RequiredFrameSpeed requiredFrameSpeed = RequiredFrameSpeed::Maximum;
    TopInfoBar::HeaderBarStyle headerBarStyle = TopInfoBar::HeaderBarStyle::None;

    // Every screen's Show must be safe to call while it is already showing: a pop re-shows the screen
    // under an overlay.
    virtual void Show(bool _animate);
    virtual void OnUpdate();
    virtual void Hide();
    virtual void OnBackButtonPressed();
    bool IsPanelShowing() const;

    void Reflect(engine::Fields& _fields) override;

protected:
    using BindLayout = std::function<bool(ReferenceScript* _holder)>;

    // The first call builds the layout, binds it through _bind (false when the holder is not the
    // screen's own) and then runs _continueShow; once built, _continueShow runs at once. A show that
    // arrives while the build is under way is dropped, so a layout is never built twice.
    void ShowWithLayout(const engine::AssetReference& _menuPrefab, bool _built, bool _stretch,
                        BindLayout _bind, std::function<void()> _continueShow);

    // The screen's page view for analytics.
    static void LogPageView(std::string_view _pageName);

private:
    bool layoutBuilding = false;
};
