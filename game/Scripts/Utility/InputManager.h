#pragma once
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "game/Scripts/Utility/Swipe.h"

class SwipeController;

// The game's own gesture on top of the interface: a swipe of the first finger, raised as TouchSwipe
// while the gate is open. Taps and double taps are raised too.
class InputManager : public engine::Behaviour
{
public:
    using TouchSwipeEventHandler = std::function<void(engine::Object*, Swipe::SwipeDirection)>;
    using TouchTapEventHandler = std::function<void(engine::Object*, const engine::Touch&)>;
    using TouchDoubleTapEventHandler = std::function<void(engine::Object*, const engine::Touch&)>;

    static InputManager* Instance;

    InputManager();
    ~InputManager() override;

    void SetInstance();

    bool CanUseInputManager = false;
    std::unique_ptr<SwipeController> swipeController;
    Swipe::SwipeDirection swipeData = Swipe::SwipeDirection::None;

    engine::Event<engine::Object*, Swipe::SwipeDirection> TouchSwipe;
    engine::Event<engine::Object*, const engine::Touch&> TouchTap;
    engine::Event<engine::Object*, const engine::Touch&> TouchDoubleTap;

    virtual void OnTouchBegin() {}
    virtual void OnTouchMoved() {}
    virtual void OnTouchEnded() {}
    virtual void OnTouchSwipe(Swipe::SwipeDirection _direction);
    virtual void OnTouchTap(const engine::Touch& _touch);
    virtual void OnTouchDoubleTap(const engine::Touch& _touch);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
