#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine
{

class GameObject;

// Routes pointers to the canvas. A pointer goes to the topmost raycast target under it: root canvases
// by sorting order, then each canvas's objects in drawing order (children over their parent, later
// siblings over earlier ones). Inactive objects, disabled graphics, graphics below a canvas group that
// does not block raycasts, points outside a rect mask and points a raycast filter turns away are
// skipped. From the target the event goes up the parents to the first object with an enabled handler
// for it. A click needs the press and the release on the same click handler and no drag of something
// else in between; buttons, toggles and sliders then decide themselves whether they are interactable.
// Runs at the frame's input step on the touches (the mouse stands in for touch 0).
class EventSystem
{
public:
    struct TapResult
    {
        // The raycast target under the point, and the object whose click handler took the click.
        GameObject* hit = nullptr;
        GameObject* clicked = nullptr;
    };

    static GameObject* RaycastTop(Vector2 _screenPoint);
    // Every raycast target under the point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 _screenPoint);

    // Press and release at one point at once, through the same routing as a finger.
    static TapResult TapAt(Vector2 _screenPoint);
    // Taps the centre of the object's rectangle. True when the click reached the object or something
    // below it and was taken by an interactable control there (or by a handler that is not a control);
    // otherwise false, with the reason: not active, covered by another object, not interactable.
    static bool Tap(GameObject* _object, std::string* _why = nullptr);

    // One pointer's events, for backends and tests that hold a press over several frames.
    static void PointerDown(int _pointerId, Vector2 _position);
    static void PointerMove(int _pointerId, Vector2 _position);
    // A cancelled release ends the press without a click.
    static TapResult PointerUp(int _pointerId, Vector2 _position, bool _cancelled = false);
    static bool IsPointerDown(int _pointerId);

    // Pixels a press must move before it becomes a drag.
    static float dragThreshold();
    static void SetDragThreshold(float _pixels);

    // The frame's pointer step.
    static void Process();
    static void Reset();
};

} // namespace engine
