#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine
{

// Keys, mouse and touches as the game sees them during one frame. Backends and tests inject device
// events at any time; they take effect at the frame's input step and the per-frame flags (down / up
// this frame, began / ended touches) are cleared at its end. Each key, button and finger changes
// state at most once per frame: a press and release injected together show as down in one frame and
// up in the next, so no press is ever lost between two polls.
class Input
{
public:
    static bool GetKeyDown(KeyCode _key);
    static bool GetKey(KeyCode _key);
    static bool GetKeyUp(KeyCode _key);
    static bool anyKeyDown();

    static int touchCount();
    // An out-of-range index logs an error and gives a touch with fingerId -1.
    static Touch GetTouch(int _index);
    static const std::vector<Touch>& touches();

    // Button 0 is the primary button.
    static bool GetMouseButtonDown(int _button);
    static bool GetMouseButton(int _button);
    static bool GetMouseButtonUp(int _button);
    static Vector3 mousePosition();

    // The mouse's primary button also drives touch 0 (on by default), so touch gestures work on the desktop.
    static bool simulateTouchWithMouse();
    static void SetSimulateTouchWithMouse(bool _value);

    // Screen point (pixels) at a distance in front of the active camera, in world space. The world
    // module plugs its camera in; until then a 60-degree vertical field of view camera at the origin
    // looking along +z stands in.
    using Projector = std::function<Vector3(Vector2 _screen, float _depth)>;
    static void SetProjector(Projector _projector);
    static void ClearProjector();
    // x, y in screen pixels; z the depth in front of the camera.
    static Vector3 ScreenToWorldPoint(Vector3 _screen);
    static Vector3 DefaultProjection(Vector2 _screen, float _depth);

    // Device events from backends and tests.
    static void InjectKey(KeyCode _key, bool _down);
    // The mouse at a position with its button held or not; a change of position alone is a move.
    static void InjectPointer(Vector2 _position, bool _down, int _button = 0);
    static void InjectTouch(int _fingerId, Vector2 _position, TouchPhase _phase);
    // Ends every finger as cancelled and releases every key and button (focus lost).
    static void CancelAll();

    // The frame's input step; running it twice in one frame does nothing the second time.
    static void ProcessFrame();
    static void EndFrame();
    static void Reset();
};

} // namespace engine
