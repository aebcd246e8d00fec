/*
 * Turns queued device events into the key, mouse and touch state that the queries read. The Inject
 * calls only append to a queue; ProcessFrame applies it in the Input phase, and EndFrame clears
 * the down and up marks in the EndFrame phase. An event that would hide a change already shown in
 * this frame stays queued, so a quick press and release are seen on separate frames. While touch
 * simulation is on, mouse button 0 also drives a touch. Everything is kept in one static state
 * object.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine
{
namespace
{
constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
constexpr int ButtonCount = 3;
// The finger the mouse stands in for.
constexpr int MouseFinger = 0;

enum class EventKind
{
    Key,
    Pointer,
    Finger
};

// One struct serves every kind of event. Fields that a kind does not use keep their defaults.
struct DeviceEvent
{
    EventKind kind = EventKind::Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int button = 0;
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The held arrays last from frame to frame, while the down and up arrays mark changes until
// EndFrame clears them.
struct InputState
{
    std::vector<DeviceEvent> queue;
    std::array<bool, KeyCount> keyHeld{};
    std::array<bool, KeyCount> keyDown{};
    std::array<bool, KeyCount> keyUp{};
    std::array<bool, ButtonCount> buttonHeld{};
    std::array<bool, ButtonCount> buttonDown{};
    std::array<bool, ButtonCount> buttonUp{};
    Vector2 mouse;
    std::vector<Touch> touches;
    bool simulateTouch = true;
    // No frame count matches -1, so the first frame is processed even when the count is 0.
    int processedFrame = -1;
    Input::Projector projector;
};

InputState& State()
{
    // Built on first use, so it is ready even for calls made during static initialization.
    static InputState s;
    return s;
}

// The value is not needed; initializing it is what registers the two frame steps and the reset
// hook.
[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::Input, "Input", [] { Input::ProcessFrame(); });
    Engine::AddSystem(FramePhase::EndFrame, "Input", [] { Input::EndFrame(); });
    Engine::AddResetHook([] { Input::Reset(); });
    return true;
}();

bool ValidKey(KeyCode _key)
{
    // Also guards the key arrays, whose size is Count.
    return _key > KeyCode::None && _key < KeyCode::Count;
}
std::size_t KeyIndex(KeyCode _key)
{
    return static_cast<std::size_t>(_key);
}
bool ValidButton(int _button)
{
    return _button >= 0 && _button < ButtonCount;
}
bool Finished(TouchPhase _phase)
{
    return _phase == TouchPhase::Ended || _phase == TouchPhase::Canceled;
}

// The pointer leads into the touches vector, so adding or removing a touch can invalidate it.
Touch* FindTouch(int _fingerId)
{
    for (Touch& t : State().touches)
        if (t.fingerId == _fingerId)
            return &t;
    return nullptr;
}

// False when the change has to wait for the next frame.
bool ApplyKey(const DeviceEvent& _e)
{
    InputState& s = State();
    std::size_t k = KeyIndex(_e.key);
    if (_e.down)
    {
        if (s.keyHeld[k])
            return true; // auto-repeat
        // The key was released in this frame, so a new press waits to let the release be seen.
        if (s.keyUp[k])
            return false;
        s.keyHeld[k] = true;
        s.keyDown[k] = true;
        return true;
    }
    if (!s.keyHeld[k])
        return true;
    // A tap within one frame shows as down now and up in a later frame. Applying both at once
    // would leave keyHeld false throughout.
    if (s.keyDown[k])
        return false;
    s.keyHeld[k] = false;
    s.keyUp[k] = true;
    return true;
}

// Returns false when the event has to wait, like ApplyKey. True also covers events that are
// dropped.
bool ApplyFinger(int _fingerId, Vector2 _position, TouchPhase _phase)
{
    InputState& s = State();
    Touch* t = FindTouch(_fingerId);
    if (_phase == TouchPhase::Began && !t)
    {
        s.touches.push_back(Touch{_fingerId, _position, Vector2{}, TouchPhase::Began});
        return true;
    }
    if (!t)
    {
        // A move without a start begins the touch; an end without one has nothing to end.
        if (Finished(_phase))
            return true;
        s.touches.push_back(Touch{_fingerId, _position, Vector2{}, TouchPhase::Began});
        return true;
    }
    // An ended touch stays listed until EndFrame. A second end is dropped here, while a start or
    // move waits.
    if (Finished(t->phase))
        return Finished(_phase); // a new touch on the same finger waits for the next frame
    // The start has to be visible for a frame first; EndFrame then turns it Stationary and lets
    // the end through.
    if (Finished(_phase) && t->phase == TouchPhase::Began)
        return false;
    Vector2 delta = _position - t->position;
    // Adds up because several moves can arrive in one frame: x going from 10 to 14 to 20 leaves a
    // delta of 10.
    t->deltaPosition += delta;
    t->position = _position;
    // A touch that moves in its first frame keeps the Began phase, though its position and delta
    // still change.
    if (Finished(_phase))
        t->phase = _phase;
    else if (t->phase != TouchPhase::Began && (delta.x != 0.0f || delta.y != 0.0f))
        t->phase = TouchPhase::Moved;
    return true;
}

bool ApplyPointer(const DeviceEvent& _e)
{
    InputState& s = State();
    bool transition = false;
    // Only a change of the button's state is a transition. A repeated state, or a button out of
    // range, is treated as plain movement.
    if (ValidButton(_e.button) && _e.down != s.buttonHeld[static_cast<std::size_t>(_e.button)])
    {
        auto b = static_cast<std::size_t>(_e.button);
        // Tested before anything is written, so a waiting event leaves the button, mouse position
        // and touch as they were.
        if (_e.down ? s.buttonUp[b] : s.buttonDown[b])
            return false;
        s.buttonHeld[b] = _e.down;
        (_e.down ? s.buttonDown : s.buttonUp)[b] = true;
        transition = true;
    }
    s.mouse = _e.position;
    if (s.simulateTouch && _e.button == 0)
    {
        // The transition becomes a start or end of the finger, and movement with the button held
        // becomes a move. Movement with the button up changes only the mouse position.
        if (transition)
            ApplyFinger(MouseFinger, _e.position, _e.down ? TouchPhase::Began : TouchPhase::Ended);
        else if (_e.down)
            ApplyFinger(MouseFinger, _e.position, TouchPhase::Moved);
    }
    return true;
}
} // namespace

bool Input::GetKeyDown(KeyCode _key)
{
    return ValidKey(_key) && State().keyDown[KeyIndex(_key)];
}
bool Input::GetKey(KeyCode _key)
{
    return ValidKey(_key) && State().keyHeld[KeyIndex(_key)];
}
bool Input::GetKeyUp(KeyCode _key)
{
    return ValidKey(_key) && State().keyUp[KeyIndex(_key)];
}

bool Input::anyKeyDown()
{
    // Mouse buttons count as keys here. A touch counts only when it comes from a button press.
    const auto& s = State();
    return std::any_of(s.keyDown.begin(), s.keyDown.end(), [](bool _b) { return _b; }) ||
           std::any_of(s.buttonDown.begin(), s.buttonDown.end(), [](bool _b) { return _b; });
}

int Input::touchCount()
{
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int _index)
{
    const auto& t = State().touches;
    if (_index < 0 || _index >= static_cast<int>(t.size()))
    {
        Debug::LogError("Input.GetTouch: index " + std::to_string(_index) + " out of range (" +
                        std::to_string(t.size()) + " touches)");
        // A bad index is logged and gives a default Touch, so the caller still gets a value.
        return Touch{};
    }
    return t[static_cast<std::size_t>(_index)];
}

const std::vector<Touch>& Input::touches()
{
    // This is the live list, not a copy, so its contents change when events are applied and at the
    // end of the frame.
    return State().touches;
}

bool Input::GetMouseButtonDown(int _button)
{
    return ValidButton(_button) && State().buttonDown[static_cast<std::size_t>(_button)];
}
bool Input::GetMouseButton(int _button)
{
    return ValidButton(_button) && State().buttonHeld[static_cast<std::size_t>(_button)];
}
bool Input::GetMouseButtonUp(int _button)
{
    return ValidButton(_button) && State().buttonUp[static_cast<std::size_t>(_button)];
}
Vector3 Input::mousePosition()
{
    return Vector3(State().mouse);
}

bool Input::simulateTouchWithMouse()
{
    return State().simulateTouch;
}
void Input::SetSimulateTouchWithMouse(bool _value)
{
    State().simulateTouch = _value;
}

void Input::SetProjector(Projector _projector)
{
    State().projector = std::move(_projector);
}
void Input::ClearProjector()
{
    State().projector = nullptr;
}

Vector3 Input::ScreenToWorldPoint(Vector3 _screen)
{
    Vector2 p{_screen.x, _screen.y};
    const auto& projector = State().projector;
    // The z of _screen is passed on as the depth. Without a projector the built-in perspective is
    // used.
    return projector ? projector(p, _screen.z) : DefaultProjection(p, _screen.z);
}

// A pinhole view with a 60-degree vertical field, centred on the screen. Both axes are divided by
// halfHeight so that the picture keeps its proportions. On a 200 by 100 screen at depth 10, (100,
// 50) gives (0, 0, 10), and raising y to 100 gives a world y of about 5.77.
Vector3 Input::DefaultProjection(Vector2 _screen, float _depth)
{
    const float halfHeight = static_cast<float>(Screen::height()) * 0.5f;
    const float halfWidth = static_cast<float>(Screen::width()) * 0.5f;
    const float tanHalfFov = std::tan(30.0f * Mathf::Deg2Rad);
    return {(_screen.x - halfWidth) / halfHeight * tanHalfFov * _depth,
            (_screen.y - halfHeight) / halfHeight * tanHalfFov * _depth, _depth};
}

void Input::InjectKey(KeyCode _key, bool _down)
{
    // Rejected here because ProcessFrame and ApplyKey use the key as an array index without
    // checking it.
    if (!ValidKey(_key))
        return;
    DeviceEvent e{};
    e.kind = EventKind::Key;
    e.key = _key;
    e.down = _down;
    State().queue.push_back(e);
}

void Input::InjectPointer(Vector2 _position, bool _down, int _button)
{
    DeviceEvent e{};
    e.kind = EventKind::Pointer;
    e.position = _position;
    e.down = _down;
    // Stored unchecked; ApplyPointer tests the range when the event is applied.
    e.button = _button;
    State().queue.push_back(e);
}

void Input::InjectTouch(int _fingerId, Vector2 _position, TouchPhase _phase)
{
    DeviceEvent e{};
    e.kind = EventKind::Finger;
    e.fingerId = _fingerId;
    e.position = _position;
    e.phase = _phase;
    State().queue.push_back(e);
}

void Input::CancelAll()
{
    InputState& s = State();
    // Waiting events go first, so none of them can press something again after the release.
    s.queue.clear();
    for (std::size_t k = 0; k < KeyCount; ++k)
        if (s.keyHeld[k])
        {
            s.keyHeld[k] = false;
            // Marks the release as if the key had come up normally, so code waiting for GetKeyUp
            // still sees it until EndFrame.
            s.keyUp[k] = true;
        }
    for (std::size_t b = 0; b < ButtonCount; ++b)
        if (s.buttonHeld[b])
        {
            s.buttonHeld[b] = false;
            s.buttonUp[b] = true;
        }
    // Canceled touches stay in the list until EndFrame removes them, so readers can see the
    // cancellation.
    for (Touch& t : s.touches)
        t.phase = TouchPhase::Canceled;
}

void Input::ProcessFrame()
{
    InputState& s = State();
    // A second call in the same frame does nothing, and events injected after the first wait for
    // the next frame.
    if (s.processedFrame == Time::frameCount())
        return;
    s.processedFrame = Time::frameCount();

    std::vector<DeviceEvent> pending;
    // Swapped out so that the loop walks a list of its own while the queue is free to take new
    // events.
    pending.swap(s.queue);
    std::vector<DeviceEvent> deferred;
    std::array<bool, KeyCount> keyBlocked{};
    bool mouseBlocked = false;
    std::vector<int> fingersBlocked;
    auto fingerBlocked = [&](int _id)
    { return std::find(fingersBlocked.begin(), fingersBlocked.end(), _id) != fingersBlocked.end(); };

    // Once one event of a key, the mouse or a finger waits, every later one of it waits too, in order.
    for (const DeviceEvent& e : pending)
    {
        switch (e.kind)
        {
        case EventKind::Key:
            // Down, up, down of one key queued together takes three frames: the first applies the
            // down, the second the up, and the third the last down.
            if (keyBlocked[KeyIndex(e.key)] || !ApplyKey(e))
            {
                keyBlocked[KeyIndex(e.key)] = true;
                deferred.push_back(e);
            }
            break;
        case EventKind::Pointer:
            // All buttons share one block, since each pointer event also carries a position and
            // these must be applied in order.
            if (mouseBlocked || !ApplyPointer(e))
            {
                mouseBlocked = true;
                deferred.push_back(e);
            }
            break;
        case EventKind::Finger:
            if (fingerBlocked(e.fingerId) || !ApplyFinger(e.fingerId, e.position, e.phase))
            {
                fingersBlocked.push_back(e.fingerId);
                deferred.push_back(e);
            }
            break;
        }
    }
    // Deferred events are older than anything queued meanwhile, so they go in front.
    deferred.insert(deferred.end(), s.queue.begin(), s.queue.end());
    s.queue = std::move(deferred);
}

void Input::EndFrame()
{
    InputState& s = State();
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    // Finished touches must be removed before the loop, which would otherwise turn them back into
    // Stationary ones.
    std::erase_if(s.touches, [](const Touch& _t) { return Finished(_t.phase); });
    for (Touch& t : s.touches)
    {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
}

void Input::Reset()
{
    InputState& s = State();
    // Replaces everything, including the queue and the projector, and turns touch simulation back
    // on. The processed frame returns to -1, so a frame count that starts again at 0 is not taken
    // for one already handled.
    s = InputState{};
}

} // namespace engine
