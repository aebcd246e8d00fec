/*
 * Puts up a full-screen cover with a random tip, runs the caller's work behind it and takes the
 * cover down after a delay. Show leads to ContinueShow once the layout is there, while Hide only
 * starts a timed coroutine that does the real hiding. Both stop the shared pendingHide first, so
 * at most one delayed hide is waiting.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/NMenu/ReferenceScripts/LoadingScreenRefs.h"

static engine::ComponentRegistration<MenuLoading> registration("MenuLoading");

void MenuLoading::Show(std::function<void()> _onLoadScreen)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, false,
        [this](ReferenceScript* _holder)
        {
            referenceScript = dynamic_cast<LoadingScreenRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, action = std::move(_onLoadScreen)] { ContinueShow(action); });
}

void MenuLoading::ContinueShow(const std::function<void()>& _onLoadScreen)
{
    // A hide still waiting from the last swap would drop the cover in the middle of this one.
    StopCoroutine(pendingHide);
    pendingHide = {};
    if (panel)
        panel->SetActive(true);
    LogPageView("LoadingScreen");
    if (referenceScript->tipText)
        referenceScript->tipText->SetText(
            std::string(tips[engine::Random::Range(0, static_cast<int>(tips.size()))]));
    if (_onLoadScreen)
        _onLoadScreen();
}

void MenuLoading::Hide()
{
    // A second hide during the wait restarts the two seconds instead of adding another timer.
    StopCoroutine(pendingHide);
    pendingHide = StartCoroutine(HideAfterDelay());
}

void MenuLoading::OnBackButtonPressed() {}

engine::Coroutine MenuLoading::HideAfterDelay()
{
    co_await TempData::waitTwoSeconds;
    // The base version is named because this class's own Hide would only start the wait again.
    IMenu::Hide();
}

void MenuLoading::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
}
