/*
 * Runs a timed sequence of coroutines over one board that is built on first use. Show stores the
 * caller's action and tick count and hands over to ContinueShow, which resets the board and starts
 * BlackFade and TickOffAndClose side by side. Once the marks are shown, TickOffAndClose starts a
 * second BlackFade, and that one runs the stored action under full black. The show counter and the
 * alpha of the fade image are the state these coroutines share.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"

#include "engine/core/Debug.h"

#include <algorithm>

#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewOverviewRefs.h"

static engine::ComponentRegistration<MenuCrewOverview> registration("MenuCrewOverview");

namespace
{
using MenuWidgets::SetShown;

void SetBlack(engine::Image* _image, float _alpha)
{
    if (_image != nullptr)
        _image->color = engine::Color{0.0f, 0.0f, 0.0f, std::clamp(_alpha, 0.0f, 1.0f)};
}
} // namespace

void MenuCrewOverview::Show(CarTiers _raceTier, int _ticks, std::function<void()> _postViewAction)
{
    postViewAction = std::move(_postViewAction);
    ticks = _ticks;
    if (referenceScript != nullptr)
    {
        ContinueShow(_raceTier);
        return;
    }
    // The action and tick count above are already replaced here, so a call during a build changes
    // what the pending show will use.
    if (building)
        return;
    building = true;
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [this, _raceTier](ReferenceScript* _holder)
                             {
                                 referenceScript = dynamic_cast<CrewOverviewRefs*>(_holder);
                                 if (referenceScript == nullptr)
                                 {
                                     // Clearing the flag lets a later Show try the build again.
                                     building = false;
                                     return;
                                 }
                                 MenuLayoutBuilder::CreateInstance(
                                     dialogueManagerPrefab,
                                     [this, _raceTier](engine::GameObject* _data)
                                     {
                                         building = false;
                                         if (_data != nullptr && GameManager::Instance != nullptr)
                                             _data->transform()->SetParent(GameManager::Instance->transform(),
                                                                           false);
                                         ContinueShow(_raceTier);
                                     });
                             });
}

void MenuCrewOverview::ContinueShow(CarTiers _raceTier)
{
    ++shows;
    CrewOverviewRefs& r = *referenceScript;
    // The board is reused, so marks from an earlier show are cleared before TickOffAndClose sets
    // new ones.
    for (engine::GameObject* check : r.checks)
        SetShown(check, false);
    StartCoroutine(BlackFade(true));
    // Only the first two tiers have boards; any other leaves the last one shown.
    if (_raceTier == CarTiers::Tier1)
    {
        SetShown(r.tier1GO, true);
        SetShown(r.tier2GO, false);
        if (r.tier1Anim != nullptr)
            r.tier1Anim->Play();
    }
    else if (_raceTier == CarTiers::Tier2)
    {
        SetShown(r.tier1GO, false);
        SetShown(r.tier2GO, true);
        if (r.tier2Anim != nullptr)
            r.tier2Anim->Play();
    }
    SetShown(r.mainPanel, true);
    StartCoroutine(TickOffAndClose());
}

// Takes about one second of summed frame time in either direction. A null fade image leaves the
// timing as it is, so the action still runs.
engine::Coroutine MenuCrewOverview::BlackFade(bool _fadeIn)
{
    engine::Image* fade = referenceScript->blackFade;
    float t = 0.0f;
    while (t < 1.0f)
    {
        SetBlack(fade, _fadeIn ? 1.0f - t : t);
        co_await engine::NextFrame{};
        t += TempData::deltaTime;
    }
    // The loop ends with t at or past 1, so the exact end value is set here.
    SetBlack(fade, _fadeIn ? 0.0f : 1.0f);
    if (_fadeIn)
        co_return;
    co_await engine::WaitForSeconds(0.5f);
    if (postViewAction)
    {
        // The action may show the board again, which replaces it.
        auto action = postViewAction;
        action();
    }
    // The dialogue that follows clears the black once its own fade covers the screen; should nothing
    // take over, the board must not leave the screen black for good.
    const int shownAt = shows;
    // The counter is read after the action, so it notices shows that come later. A board shown by
    // the action itself ends this wait through its own fade-in, which brings alpha to 0 within
    // about a second.
    float waited = 0.0f;
    while (waited < HandOverSeconds && shownAt == shows && referenceScript->blackFade != nullptr &&
           referenceScript->blackFade->color.a > 0.0f)
    {
        co_await engine::NextFrame{};
        waited += TempData::deltaTime;
    }
    // The wait can also end because a later show began or the black was cleared, so both are
    // tested again.
    if (shownAt == shows && referenceScript->blackFade != nullptr &&
        referenceScript->blackFade->color.a > 0.0f)
    {
        engine::Debug::LogWarning(
            "MenuCrewOverview: nothing took over from the board; its black fade is cleared");
        SetBlack(referenceScript->blackFade, 0.0f);
    }
}

// With 3 ticks the fade-out starts after 1 + 3 * 0.2 + 1 = 2.6 seconds. The first second matches
// the length of the fade-in running beside it.
engine::Coroutine MenuCrewOverview::TickOffAndClose()
{
    co_await engine::WaitForSeconds(1.0f);
    const int shown = std::min(ticks, static_cast<int>(referenceScript->checks.size()));
    for (int i = 0; i < shown; ++i)
    {
        SetShown(referenceScript->checks[static_cast<std::size_t>(i)], true);
        if (MenuAudioController::Instance != nullptr)
            MenuAudioController::Instance->PlayThud();
        co_await engine::WaitForSeconds(0.2f);
    }
    co_await engine::WaitForSeconds(1.0f);
    StartCoroutine(BlackFade(false));
}

void MenuCrewOverview::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("dialogueManagerPrefab", dialogueManagerPrefab);
}
