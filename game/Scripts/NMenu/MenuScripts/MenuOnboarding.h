#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/AssetReference.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"

namespace engine
{
class Component;
class GameObject;
} // namespace engine

// The tutorial's overlay toolkit: a speech bubble with the guide's face, a large centre panel, a pointing
// hand, a dim layer with a round spotlight that lets taps through only there, a plain dim and the skip
// hint. Not a screen of the stack: its layout lies above every screen and is built on first use. It holds
// no tutorial logic; callers decide what to show and when.
class MenuOnboarding : public engine::Behaviour
{
public:
    enum class PopupPosition
    {
        Above = 0,
        Below = 1,
        Left = 2,
        Right = 3
    };

    engine::AssetReference menuPrefab;
    OnboardingRefs* referenceScript = nullptr;
    engine::Vector2 largePanelShow;
    engine::Vector2 largePanelHide;
    // The bubble used last, left or right.
    OnboardingRefs::SmallPopup currentSmallPopup;
    bool isLoadingMenu = false;

    // Large panel with a title, a text and a continue button; the action runs once it has slid away.
    void DisplayOnboardingLarge(const std::string& _title, const std::string& _description,
                                std::function<void()> _onContinueAction);
    // Speech bubble placed by _popupPosition from a world (screen-pixel) point; a tap anywhere runs the
    // continue action when one is given. _fakeAnim: the quick fill-in instead of the show clip.
    void DisplayOnboardingSmall(const std::string& _text, engine::Vector3 _indicatedObjectPos,
                                PopupPosition _popupPosition, bool _isLeft,
                                std::function<void()> _onContinueAction, bool _fakeAnim);
    // _hideMenu also turns the whole overlay off; _showAnim plays the hide clip first.
    void HideOnboardingSmall(bool _hideMenu, bool _showAnim);
    void ToggleSkipButton(bool _visible);
    // Dims the screen except a round hole over the object, where taps pass through.
    void ShowCircle(engine::GameObject* _objectToHighlight, bool _bigCircle, bool _instant);
    void ShowCircle(engine::Component* _objectToHighlight, bool _bigCircle, bool _instant);
    void HideCircle(bool _instant);
    // Dim without a hole.
    void ShowFullFade();
    // The hand points at the object's position plus an offset in pixels.
    void ShowTapHand(engine::GameObject* _objectToPointAt, engine::Vector2 _offset);
    void ShowTapHand(engine::Component* _objectToPointAt, engine::Vector2 _offset);
    void HideTapHand();

    void Reflect(engine::Fields& _fields) override;

private:
    // Runs _then once the layout stands, building it on the first call.
    void WithLayout(std::function<void()> _then);
    engine::Coroutine WaitForLayout(std::function<void()> _then);
    void OnLayoutBuilt();

    void ContinueDisplayLarge(const std::string& _title, const std::string& _description,
                              std::function<void()> _onContinueAction);
    void ContinueDisplaySmall(const std::string& _text, engine::Vector3 _indicatedObjectPos,
                              PopupPosition _popupPosition, bool _isLeft,
                              std::function<void()> _onContinueAction, bool _fakeAnim);
    void ContinueShowCircle(engine::GameObject* _objectToHighlight, bool _bigCircle, bool _instant);

    engine::Coroutine ShowLargePanel();
    engine::Coroutine HideLargePanel(std::function<void()> _onContinueAction);
    engine::Coroutine FakeShowSmall(OnboardingRefs::SmallPopup _popup);
    engine::Coroutine HideSmallAfter(OnboardingRefs::SmallPopup _popup, bool _hideMenu);
    engine::Coroutine FadeIn();
    engine::Coroutine FadeOut();
    engine::Coroutine FrameCountedFade();
    engine::Coroutine Rescale(float _target);
    engine::Coroutine MoveTo(engine::Vector3 _target);
    engine::Coroutine PlaceHand(engine::Vector3 _target);
    void SetFadeAlpha(float _alpha);
    bool BackgroundActive() const;

    engine::CoroutineHandle fadeOutRoutine;
    engine::CoroutineHandle fadeInRoutine;
    engine::CoroutineHandle largePanelRoutine;
    // Counts hides of the hand, so a placement still waiting its frame knows it was cancelled.
    int handHides = 0;
};
