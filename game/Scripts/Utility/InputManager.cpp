/*
 * Polls the swipe controller in each update while CanUseInputManager is set and passes what it
 * finds on as events. Swipes come back as a return value, taps through the two callbacks tied in
 * the constructor.
 */
#include "game/Scripts/Utility/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/Scripts/Utility/SwipeController.h"

namespace
{
const engine::ComponentRegistration<InputManager> registration("InputManager");

// The comma expression yields true just so that adding the hook can run as a static initializer.
[[maybe_unused]] const bool registeredReset =
    (engine::Engine::AddResetHook([] { InputManager::Instance = nullptr; }), true);
} // namespace

InputManager* InputManager::Instance = nullptr;

InputManager::InputManager() : swipeController(std::make_unique<SwipeController>())
{
    swipeController->onTap = [this](const engine::Touch& _touch) { OnTouchTap(_touch); };
    swipeController->onDoubleTap = [this](const engine::Touch& _touch) { OnTouchDoubleTap(_touch); };
}

InputManager::~InputManager()
{
    // A manager that is no longer the shared instance must not clear the pointer a newer one has
    // set.
    if (Instance == this)
        Instance = nullptr;
}

void InputManager::SetInstance()
{
    Instance = this;
}

void InputManager::Awake()
{
    SetInstance();
}

void InputManager::Update()
{
    if (!CanUseInputManager)
        return;
    // Tap callbacks fire inside this call, before a swipe is raised.
    swipeData = swipeController->HandleControls();
    if (swipeData != Swipe::SwipeDirection::None)
        OnTouchSwipe(swipeData);
}

void InputManager::OnTouchSwipe(Swipe::SwipeDirection _direction)
{
    if (!TouchSwipe.Empty())
        TouchSwipe.Invoke(this, _direction);
}

void InputManager::OnTouchTap(const engine::Touch& _touch)
{
    if (!TouchTap.Empty())
        TouchTap.Invoke(this, _touch);
}

void InputManager::OnTouchDoubleTap(const engine::Touch& _touch)
{
    if (!TouchDoubleTap.Empty())
        TouchDoubleTap.Invoke(this, _touch);
}

void InputManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}
