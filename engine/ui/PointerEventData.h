#pragma once
#include "engine/core/Vector2.h"

namespace engine
{

class GameObject;

// One pointer (a finger, the mouse or a simulated tap) as the event system hands it to handlers.
// Positions are in screen pixels.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position;
    // Movement since the last event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;
    // The raycast target under the pointer at this event.
    GameObject* hit = nullptr;
    // The object that took the press, and the one being dragged, if any.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    bool dragging = false;
    // Cleared once a drag of something else than the pressed object starts.
    bool eligibleForClick = true;
};

} // namespace engine
