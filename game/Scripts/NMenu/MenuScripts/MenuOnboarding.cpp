/*
 * Draws the tutorial overlay: a large sliding panel, a speech bubble, a skip hint, a spotlight or
 * plain dim, and a pointing hand. Requests for the panel, bubble, skip hint, spotlight and hand
 * pass through WithLayout, which builds the shared layout on first use and runs the request once
 * it exists; the hides and ShowFullFade need a layout that is already there. Motion runs in
 * coroutines that step once a frame. The stored routine handles let a new show or hide stop the
 * one it replaces, and the handHides counter cancels a hand still waiting to appear.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"

static engine::ComponentRegistration<MenuOnboarding> registration("MenuOnboarding");

namespace
{
// Target alpha of the timed fades; halfway through FadeIn the dim is at 0.8 * 0.5 = 0.4.
constexpr float dimAlpha = 0.8f;
constexpr float fullFadeFrameAlpha = 0.6f;
// Compared with squared lengths, so 1e-10 means two points less than 0.00001 apart count as the
// same.
constexpr float samePlace = 1e-10f;

using MenuWidgets::SetShown;

// Reads the object's own switch, not that of its parents, and treats a null component as inactive.
bool IsActive(const engine::Component* _component)
{
    return _component && _component->gameObject()->activeSelf();
}

// Turns a null component into a null object, so the overloads taking a component leave the
// missing-target warning to the overloads taking an object.
engine::GameObject* ObjectOf(engine::Component* _component)
{
    return _component ? _component->gameObject() : nullptr;
}

// If the menu manager, the dialogue or its layout is absent, the answer is false, so a panel
// waiting on the dialogue goes ahead instead of waiting for something that was never built.
bool CrewDialogueShowing()
{
    MenuManager* menus = MenuManager::Instance;
    CrewDialogueMenu* dialogue = menus ? menus->crewDialogueMenu : nullptr;
    // The dialogue's layout stays built and active once used; what is on show is its panel.
    CrewDialogueRefs* refs = dialogue ? dialogue->referenceScript : nullptr;
    return refs && refs->gameObject()->activeInHierarchy() && refs->menuPanelGO &&
           refs->menuPanelGO->activeInHierarchy();
}
} // namespace

// ---- The layout

void MenuOnboarding::WithLayout(std::function<void()> _then)
{
    // With the layout in place the request runs at once, inside the caller's own call; otherwise
    // it runs later, after the caller has returned.
    if (referenceScript)
    {
        _then();
        return;
    }
    // A build is already under way, so this request waits for its result; starting another would
    // leave two layouts.
    if (isLoadingMenu)
    {
        StartCoroutine(WaitForLayout(std::move(_then)));
        return;
    }
    isLoadingMenu = true;
    // The build may finish after this menu is gone, so the callback holds a handle and checks it
    // instead of capturing this.
    engine::Handle<MenuOnboarding> self(this);
    MenuLayoutBuilder::Build(menuPrefab, true,
                             [self, then = std::move(_then)](ReferenceScript* _holder)
                             {
                                 MenuOnboarding* overlay = self.Get();
                                 if (!overlay)
                                 {
                                     // Nobody is left to own the finished layout, so it is
                                     // destroyed here rather than left in the scene.
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 // A holder of another type gives null here; the layout is then
                                 // destroyed and the request is dropped.
                                 overlay->referenceScript = dynamic_cast<OnboardingRefs*>(_holder);
                                 if (!overlay->referenceScript)
                                 {
                                     engine::Debug::LogError(
                                         "MenuOnboarding: the layout's holder is not its own");
                                     MenuLayoutBuilder::DestroyInstance(_holder->gameObject());
                                     return;
                                 }
                                 // Must come before the request: the large panel's slide uses the
                                 // two positions recorded here.
                                 overlay->OnLayoutBuilt();
                                 then();
                             });
}

// Checks once a frame, so a waiting request runs no earlier than the first check after
// referenceScript is set. The action is taken by value because the coroutine outlives the call
// that started it.
engine::Coroutine MenuOnboarding::WaitForLayout(std::function<void()> _then)
{
    while (!referenceScript)
        co_await engine::NextFrame{};
    _then();
}

// Takes the panel's position in the layout as its shown place and parks it 2000 units lower. A
// panel laid out at (0, 50) is hidden at (0, -1950).
void MenuOnboarding::OnLayoutBuilt()
{
    OnboardingRefs& refs = *referenceScript;
    if (refs.largePanelRect)
    {
        largePanelShow = refs.largePanelRect->anchoredPosition();
        largePanelHide = largePanelShow - engine::Vector2{0.0f, 2000.0f};
        refs.largePanelRect->SetAnchoredPosition(largePanelHide);
    }
}

// True for the spotlight and the plain dim alike, since both are drawn on the backgroundFade
// layer; cutoutGO and noCutoutGO decide which of them is seen.
bool MenuOnboarding::BackgroundActive() const
{
    return referenceScript && IsActive(referenceScript->backgroundFade);
}

// ---- Large panel

void MenuOnboarding::DisplayOnboardingLarge(const std::string& _title, const std::string& _description,
                                            std::function<void()> _onContinueAction)
{
    // The strings and the action are captured by value because the layout may arrive after the
    // caller's own copies are gone.
    engine::Handle<MenuOnboarding> self(this);
    WithLayout(
        [self, _title, _description, action = std::move(_onContinueAction)]() mutable
        {
            if (MenuOnboarding* overlay = self.Get())
                overlay->ContinueDisplayLarge(_title, _description, std::move(action));
        });
}

void MenuOnboarding::ContinueDisplayLarge(const std::string& _title, const std::string& _description,
                                          std::function<void()> _onContinueAction)
{
    QMFirebaseManager::Analytics().LogPageView("OnboardingPopupLarge");
    OnboardingRefs& refs = *referenceScript;
    // The panel brings its own backdrop, fullFade, so a spotlight left from an earlier step is
    // faded out.
    HideCircle(false);
    SetShown(refs.fullFade, true);
    SetShown(refs.menuObject, true);
    // One handle serves both the slide in and the slide out; stopping the old routine keeps two of
    // them from moving the same panel.
    if (largePanelRoutine.IsRunning())
        StopCoroutine(largePanelRoutine);
    largePanelRoutine = StartCoroutine(ShowLargePanel());
    if (refs.largePanelTitleText)
        refs.largePanelTitleText->SetText(_title);
    if (refs.largePanelDescriptionText)
        refs.largePanelDescriptionText->SetText(_description);
    if (refs.continueButton)
    {
        // The button is shared by every large panel, so the previous panel's action has to go or
        // one press would run both.
        refs.continueButton->onClick.Clear();
        refs.continueButton->onClick.Add(
            [this, action = std::move(_onContinueAction)]
            {
                // A press may come during the slide in or the wait after it. Stopping that routine
                // also keeps it from calling up the hand once the panel is leaving.
                if (largePanelRoutine.IsRunning())
                    StopCoroutine(largePanelRoutine);
                largePanelRoutine = StartCoroutine(HideLargePanel(action));
            });
    }
}

engine::Coroutine MenuOnboarding::ShowLargePanel()
{
    engine::RectTransform* panel = referenceScript->largePanelRect;
    if (!panel)
        co_return;
    // Parked off its shown place before being activated, so it does not flash there while the crew
    // dialogue is still up.
    panel->SetAnchoredPosition(largePanelHide);
    panel->gameObject()->SetActive(true);
    while (CrewDialogueShowing())
        co_await engine::NextFrame{};
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        // Counts frames, not time, so the panel also arrives while the game clock stands still:
        // 0.03 a frame passes 1 on the 34th frame, and Clamp01 cuts the 1.02 back to 1.
        timer += 0.03f;
        panel->SetAnchoredPosition(
            engine::Vector2::Lerp(largePanelHide, largePanelShow, engine::Mathf::Clamp01(timer)));
        co_await engine::NextFrame{};
    }
    panel->SetAnchoredPosition(largePanelShow);
    co_await TempData::waitTwoSeconds;
    // The hand comes up only if the panel still rests at its shown place after the wait. Its
    // offset scales with the screen: at 1920 by 1080 it is 128 to the right and 27 down.
    if ((panel->anchoredPosition() - largePanelShow).sqrMagnitude() < samePlace &&
        referenceScript->continueButton)
        ShowTapHand(referenceScript->continueButton,
                    engine::Vector2{static_cast<float>(engine::Screen::width() / 15),
                                    static_cast<float>(-engine::Screen::height() / 40)});
}

// Slides the panel away, drops the backdrop, then runs the action. The action is a by-value
// parameter kept in the coroutine's frame, so clearing the button's listeners does not destroy it.
engine::Coroutine MenuOnboarding::HideLargePanel(std::function<void()> _onContinueAction)
{
    OnboardingRefs& refs = *referenceScript;
    // Cleared before the slide starts, so a second press during it cannot run the action twice.
    if (refs.continueButton)
        refs.continueButton->onClick.Clear();
    HideCircle(false);
    // Also cancels a hand that was requested but not yet placed, through the handHides counter.
    HideTapHand();
    engine::RectTransform* panel = refs.largePanelRect;
    if (panel)
    {
        float timer = 0.0f;
        while (timer < 1.0f)
        {
            // A frame time of 0.02 gives steps of 0.04, about 25 frames. With a frame time of 0
            // the fixed 0.05 takes over, about 20 frames, so the panel still leaves and the action
            // still runs.
            const float step = TempData::deltaTime > 0.0f ? 2.0f * TempData::deltaTime : 0.05f;
            timer += step;
            panel->SetAnchoredPosition(
                engine::Vector2::Lerp(largePanelShow, largePanelHide, engine::Mathf::Clamp01(timer)));
            co_await engine::NextFrame{};
        }
        panel->SetAnchoredPosition(largePanelHide);
        panel->gameObject()->SetActive(false);
    }
    // The backdrop goes before the action runs, so whatever the action puts up next is not covered
    // by it.
    SetShown(refs.fullFade, false);
    if (_onContinueAction)
        _onContinueAction();
    // The action may have put up a hand or a spotlight of its own.
    if (referenceScript && !IsActive(referenceScript->tapHand) &&
        !IsActive(referenceScript->backgroundFade) &&
        !(referenceScript->cutoutGO && referenceScript->cutoutGO->activeInHierarchy()))
        SetShown(referenceScript->menuObject, false);
}

// ---- Speech bubble

void MenuOnboarding::DisplayOnboardingSmall(const std::string& _text, engine::Vector3 _indicatedObjectPos,
                                            PopupPosition _popupPosition, bool _isLeft,
                                            std::function<void()> _onContinueAction, bool _fakeAnim)
{
    engine::Handle<MenuOnboarding> self(this);
    WithLayout(
        [self, _text, _indicatedObjectPos, _popupPosition, _isLeft, action = std::move(_onContinueAction),
         _fakeAnim]() mutable
        {
            if (MenuOnboarding* overlay = self.Get())
                overlay->ContinueDisplaySmall(_text, _indicatedObjectPos, _popupPosition, _isLeft,
                                              std::move(action), _fakeAnim);
        });
}

void MenuOnboarding::ContinueDisplaySmall(const std::string& _text, engine::Vector3 _indicatedObjectPos,
                                          PopupPosition _popupPosition, bool _isLeft,
                                          std::function<void()> _onContinueAction, bool _fakeAnim)
{
    OnboardingRefs& refs = *referenceScript;
    // The chosen side is remembered so that HideOnboardingSmall later closes the same bubble
    // without being told which it was.
    currentSmallPopup = _isLeft ? refs.leftSmallPopup : refs.rightSmallPopup;
    OnboardingRefs::SmallPopup& popup = currentSmallPopup;
    QMFirebaseManager::Analytics().LogPageView("OnboardingPopupSmall");
    SetShown(refs.menuObject, true);
    if (popup.smallPanelText)
        popup.smallPanelText->SetText(_text);

    // Offsets are fractions of the screen: at 1920 by 1080 a bubble above sits 270 higher than its
    // object, and one to the left sits 240 to the side.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    engine::Vector3 offset;
    switch (_popupPosition)
    {
    // The arrow points back at the object, so a bubble above it shows the down arrow. All three
    // arrows are set in each case because the bubble may still carry the arrow of its last use.
    case PopupPosition::Above:
        offset = {0.0f, height * 0.25f, 0.0f};
        SetShown(popup.downArrow, true);
        SetShown(popup.upArrow, false);
        SetShown(popup.sideArrow, false);
        break;
    case PopupPosition::Below:
        offset = {0.0f, -height * 0.25f, 0.0f};
        SetShown(popup.upArrow, true);
        SetShown(popup.downArrow, false);
        SetShown(popup.sideArrow, false);
        break;
    // Left and Right share the one side arrow.
    case PopupPosition::Left:
        offset = {-width * 0.125f, 0.0f, 0.0f};
        SetShown(popup.sideArrow, true);
        SetShown(popup.upArrow, false);
        SetShown(popup.downArrow, false);
        break;
    case PopupPosition::Right:
        offset = {width * 0.125f, 0.0f, 0.0f};
        SetShown(popup.sideArrow, true);
        SetShown(popup.upArrow, false);
        SetShown(popup.downArrow, false);
        break;
    }
    if (popup.smallPanelRect)
    {
        popup.smallPanelRect->SetPosition(_indicatedObjectPos + offset);
        popup.smallPanelRect->gameObject()->SetActive(true);
    }

    if (refs.continueButtonBG)
    {
        // The catcher is shared by successive bubbles, so the last bubble's action is dropped
        // first.
        refs.continueButtonBG->onClick.Clear();
        // Without an action the full-screen catcher stays off, so taps reach what the bubble points at.
        const bool catches = static_cast<bool>(_onContinueAction);
        // The test is stored in catches before this move, because a moved-from std::function can
        // no longer be relied on to say whether it held an action.
        if (catches)
            refs.continueButtonBG->onClick.Add(std::move(_onContinueAction));
        refs.continueButtonBG->gameObject()->SetActive(catches);
    }

    if (_fakeAnim)
        StartCoroutine(FakeShowSmall(popup));
    else if (popup.smallOnboardingAnim)
        popup.smallOnboardingAnim->Play("SmallOnboardingShow");
}

// Imitates the show clip by fading in the two images, filling the background and widening the text
// box, all from one 0 to 1 value. The popup is copied, so a later bubble on the other side does
// not redirect it.
engine::Coroutine MenuOnboarding::FakeShowSmall(OnboardingRefs::SmallPopup _popup)
{
    // Read once at the start, so the pace is fixed by that frame: 0.02 gives steps of 0.06 and the
    // bubble is whole on the 17th pass.
    const float step = 3.0f * TempData::deltaTime;
    float timer = 0.0f;
    for (;;)
    {
        timer += step;
        const float t = engine::Mathf::Clamp01(timer);
        for (engine::Image* image : {_popup.tjBackgroundImage, _popup.tjFaceImage})
            if (image)
                image->color = engine::Color{1.0f, 1.0f, 1.0f, t};
        if (_popup.tjBackgroundImage)
            _popup.tjBackgroundImage->SetFillAmount(t);
        if (_popup.smallTextBoxRect)
            _popup.smallTextBoxRect->SetLocalScale(engine::Vector3{t, 1.0f, 1.0f});
        if (timer >= 1.0f)
            break;
        // A frame time of 0 would never fill; the bubble is then shown whole next frame.
        if (step <= 0.0f)
            timer = 1.0f;
        co_await engine::NextFrame{};
    }
}

void MenuOnboarding::HideOnboardingSmall(bool _hideMenu, bool _showAnim)
{
    if (!referenceScript)
    {
        engine::Debug::LogWarning("MenuOnboarding: HideOnboardingSmall before the layout exists");
        return;
    }
    // The catcher goes off at once, even when the bubble animates out, so taps in that half second
    // do not run the action again.
    if (referenceScript->continueButtonBG)
    {
        referenceScript->continueButtonBG->onClick.Clear();
        referenceScript->continueButtonBG->gameObject()->SetActive(false);
    }
    if (_showAnim)
    {
        if (currentSmallPopup.smallOnboardingAnim)
            currentSmallPopup.smallOnboardingAnim->Play("SmallOnboardingHide");
        StartCoroutine(HideSmallAfter(currentSmallPopup, _hideMenu));
        return;
    }
    SetShown(currentSmallPopup.smallPanelRect, false);
    // With _hideMenu false this switches the layout root on rather than leaving it as it was.
    SetShown(referenceScript->menuObject, !_hideMenu);
}

// Leaves the hide clip half a second to play before switching the panel off. It works on a copy,
// so it closes the bubble that was open when the hide was asked for.
engine::Coroutine MenuOnboarding::HideSmallAfter(OnboardingRefs::SmallPopup _popup, bool _hideMenu)
{
    co_await TempData::waitZeroPointFiveSeconds;
    SetShown(_popup.smallPanelRect, false);
    if (referenceScript)
        SetShown(referenceScript->menuObject, !_hideMenu);
}

// ---- Skip hint

void MenuOnboarding::ToggleSkipButton(bool _visible)
{
    engine::Handle<MenuOnboarding> self(this);
    WithLayout(
        [self, _visible]
        {
            MenuOnboarding* overlay = self.Get();
            if (!overlay)
                return;
            // The root follows the hint: hiding the hint hides the whole overlay with it.
            SetShown(overlay->referenceScript->menuObject, _visible);
            SetShown(overlay->referenceScript->skipButton, _visible);
        });
}

// ---- Spotlight and dims

void MenuOnboarding::ShowCircle(engine::Component* _objectToHighlight, bool _bigCircle, bool _instant)
{
    ShowCircle(ObjectOf(_objectToHighlight), _bigCircle, _instant);
}

void MenuOnboarding::ShowCircle(engine::GameObject* _objectToHighlight, bool _bigCircle, bool _instant)
{
    engine::Handle<MenuOnboarding> self(this);
    // The target may be destroyed while the layout loads; the handle then yields null and the
    // request ends with a warning.
    engine::Handle<engine::GameObject> target(_objectToHighlight);
    WithLayout(
        [self, target, _bigCircle, _instant]
        {
            MenuOnboarding* overlay = self.Get();
            engine::GameObject* object = target.Get();
            if (!overlay)
                return;
            if (!object)
            {
                engine::Debug::LogWarning("MenuOnboarding: no object to put the spotlight on");
                return;
            }
            overlay->ContinueShowCircle(object, _bigCircle, _instant);
        });
}

void MenuOnboarding::ContinueShowCircle(engine::GameObject* _objectToHighlight, bool _bigCircle,
                                        bool _instant)
{
    OnboardingRefs& refs = *referenceScript;
    SetShown(refs.menuObject, true);
    engine::RectTransform* layer = refs.backgroundFade;
    if (!layer)
        return;
    const float scale = _bigCircle ? 2.0f : 1.0f;
    const engine::Vector3 target = _objectToHighlight->transform()->position();
    // A fade-out left running would switch the layer off when it ends, taking the new spotlight
    // with it.
    if (fadeOutRoutine.IsRunning())
        StopCoroutine(fadeOutRoutine);
    // A layer already on show glides to the new target and changes size on the way; one that was
    // off is placed there directly and then dimmed in.
    if (layer->gameObject()->activeSelf())
    {
        SetShown(refs.cutoutGO, true);
        SetShown(refs.noCutoutGO, false);
        StartCoroutine(Rescale(scale));
        StartCoroutine(MoveTo(target));
        return;
    }
    layer->gameObject()->SetActive(true);
    SetShown(refs.cutoutGO, true);
    SetShown(refs.noCutoutGO, false);
    layer->SetPosition(target);
    layer->SetLocalScale(engine::Vector3{scale, scale, 1.0f});
    if (fadeInRoutine.IsRunning())
        StopCoroutine(fadeInRoutine);
    if (_instant)
        SetFadeAlpha(dimAlpha);
    else
        fadeInRoutine = StartCoroutine(FadeIn());
}

engine::Coroutine MenuOnboarding::Rescale(float _target)
{
    engine::RectTransform* layer = referenceScript->backgroundFade;
    const engine::Vector3 to{_target, _target, 1.0f};
    // Already at this size: going on would first snap the spotlight to the other size and then
    // animate it back.
    if ((layer->localScale() - to).sqrMagnitude() < samePlace)
        co_return;
    // There are just two sizes, 1 and 2, so the start is the other one: a target of 2 grows from
    // 1, a target of 1 shrinks from 2.
    const float fromSize = _target >= 2.0f ? 1.0f : 2.0f;
    const engine::Vector3 from{fromSize, fromSize, 1.0f};
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        timer += 2.0f * TempData::deltaTime;
        layer->SetLocalScale(engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(timer)));
        co_await engine::NextFrame{};
    }
    layer->SetLocalScale(to);
}

// Starts from wherever the layer is now and takes the same pace as Rescale, so movement and
// resizing end together.
engine::Coroutine MenuOnboarding::MoveTo(engine::Vector3 _target)
{
    engine::RectTransform* layer = referenceScript->backgroundFade;
    const engine::Vector3 from = layer->position();
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        timer += 2.0f * TempData::deltaTime;
        layer->SetPosition(engine::Vector3::Lerp(from, _target, engine::Mathf::Clamp01(timer)));
        co_await engine::NextFrame{};
    }
    layer->SetPosition(_target);
}

void MenuOnboarding::SetFadeAlpha(float _alpha)
{
    for (engine::Image* image : referenceScript->backgroundFadeables)
        if (image)
            image->color = engine::Color{0.0f, 0.0f, 0.0f, _alpha};
}

engine::Coroutine MenuOnboarding::FadeIn()
{
    SetFadeAlpha(0.0f);
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        timer += TempData::deltaTime;
        SetFadeAlpha(dimAlpha * engine::Mathf::Clamp01(timer));
        co_await engine::NextFrame{};
    }
    SetFadeAlpha(dimAlpha);
}

// Mirrors FadeIn from the full dim: a quarter of the way through, alpha is 0.8 * 0.75 = 0.6. The
// layer is switched off only at the end, and until then BackgroundActive stays true.
engine::Coroutine MenuOnboarding::FadeOut()
{
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        timer += TempData::deltaTime;
        SetFadeAlpha(dimAlpha * (1.0f - engine::Mathf::Clamp01(timer)));
        co_await engine::NextFrame{};
    }
    SetFadeAlpha(0.0f);
    SetShown(referenceScript->backgroundFade, false);
}

// Adds a fixed 0.05 a frame, so the dim completes in about 20 frames even when the game is paused;
// after 10 of them alpha is about 0.3.
engine::Coroutine MenuOnboarding::FrameCountedFade()
{
    SetFadeAlpha(0.0f);
    float timer = 0.0f;
    while (timer < 1.0f)
    {
        timer += 0.05f;
        SetFadeAlpha(fullFadeFrameAlpha * engine::Mathf::Clamp01(timer));
        co_await engine::NextFrame{};
    }
    SetFadeAlpha(fullFadeFrameAlpha);
}

void MenuOnboarding::ShowFullFade()
{
    if (!referenceScript)
    {
        engine::Debug::LogWarning("MenuOnboarding: ShowFullFade before the layout exists");
        return;
    }
    OnboardingRefs& refs = *referenceScript;
    SetShown(refs.menuObject, true);
    // The layer is already dimmed, so swapping the cutout for the solid piece is enough and no new
    // fade is started.
    if (BackgroundActive())
    {
        SetShown(refs.cutoutGO, false);
        SetShown(refs.noCutoutGO, true);
        return;
    }
    if (fadeOutRoutine.IsRunning())
        StopCoroutine(fadeOutRoutine);
    SetShown(refs.backgroundFade, true);
    SetShown(refs.cutoutGO, false);
    SetShown(refs.noCutoutGO, true);
    if (fadeInRoutine.IsRunning())
        StopCoroutine(fadeInRoutine);
    // With the time scale at 0 a fade driven by frame time would make no progress, so the
    // frame-counted one is used.
    if (engine::Time::timeScale() != 0.0f)
        fadeInRoutine = StartCoroutine(FadeIn());
    else
        fadeInRoutine = StartCoroutine(FrameCountedFade());
}

void MenuOnboarding::HideCircle(bool _instant)
{
    if (!referenceScript)
        return;
    if (_instant)
    {
        // A pending fade-out is stopped too, since it could otherwise switch off a layer that has
        // been shown again since.
        if (fadeOutRoutine.IsRunning())
            StopCoroutine(fadeOutRoutine);
        SetShown(referenceScript->backgroundFade, false);
        return;
    }
    // Nothing to do when the layer is off, and a fade-out already running is left to finish
    // instead of starting over from full dim.
    if (!BackgroundActive() || fadeOutRoutine.IsRunning())
        return;
    if (fadeInRoutine.IsRunning())
        StopCoroutine(fadeInRoutine);
    fadeOutRoutine = StartCoroutine(FadeOut());
}

// ---- Pointing hand

void MenuOnboarding::ShowTapHand(engine::Component* _objectToPointAt, engine::Vector2 _offset)
{
    ShowTapHand(ObjectOf(_objectToPointAt), _offset);
}

void MenuOnboarding::ShowTapHand(engine::GameObject* _objectToPointAt, engine::Vector2 _offset)
{
    engine::Handle<MenuOnboarding> self(this);
    engine::Handle<engine::GameObject> target(_objectToPointAt);
    WithLayout(
        [self, target, _offset]
        {
            MenuOnboarding* overlay = self.Get();
            engine::GameObject* object = target.Get();
            if (!overlay)
                return;
            if (!object)
            {
                engine::Debug::LogWarning("MenuOnboarding: no object for the hand to point at");
                return;
            }
            // The offset is added to the target's position as it is now, and z is set to 0; the
            // hand does not follow a target that moves later.
            const engine::Vector3 at = object->transform()->position();
            overlay->StartCoroutine(
                overlay->PlaceHand(engine::Vector3{at.x + _offset.x, at.y + _offset.y, 0.0f}));
        });
}

engine::Coroutine MenuOnboarding::PlaceHand(engine::Vector3 _target)
{
    // The count acts as a ticket: if it reads 4 here and HideTapHand raises it to 5 during the
    // frame waited, the numbers differ and the hand stays away.
    const int request = handHides;
    co_await engine::NextFrame{};
    // A hide in the meantime wins: the hand must not come back over the player's tap.
    if (!referenceScript || request != handHides)
        co_return;
    // Switched on again because HideLargePanel may have turned the root off during the wait, when
    // the hand was not yet active.
    SetShown(referenceScript->menuObject, true);
    if (engine::RectTransform* hand = referenceScript->tapHand)
    {
        hand->gameObject()->SetActive(true);
        hand->SetPosition(_target);
    }
}

void MenuOnboarding::HideTapHand()
{
    if (!referenceScript)
    {
        engine::Debug::LogWarning("MenuOnboarding: HideTapHand before the layout exists");
        return;
    }
    // Raised even when no hand is visible, since one may be requested and still waiting for its
    // frame in PlaceHand.
    ++handHides;
    SetShown(referenceScript->tapHand, false);
}

void MenuOnboarding::Reflect(engine::Fields& _fields)
{
    _fields.Field("menuPrefab", menuPrefab);
}
