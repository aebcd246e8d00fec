/*
 * Turns touches, the mouse and taps from code into pointer events on interface objects. Process
 * updates input and layout, then feeds each pointer to PointerDown, PointerMove and PointerUp. A
 * press looks up its targets by raycast and stores them under the pointer's id; later moves and
 * the release use those stored targets, so a drag keeps its object when the pointer leaves it.
 * Raycasts walk the canvases in the reverse of drawing order, so the topmost hit comes first. Tap
 * runs the same path and explains why a click did not arrive.
 */
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <cstdio>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasComponentKind.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdater.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IRaycastFilter.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine
{
namespace
{
constexpr int MousePointer = -1;
// Separate from the mouse id, so a tap from code does not end a press the mouse is holding.
constexpr int TapPointer = -2;

// What one held pointer remembers between events. The targets are handles, and their users check
// the result of Get for null before calling anything.
struct PointerState
{
    PointerEventData data;
    Handle<GameObject> press;
    Handle<GameObject> click;
    Handle<GameObject> drag;
};

struct RoutingState
{
    std::map<int, PointerState> pointers;
    float dragThreshold = 10.0f;
};

RoutingState& State()
{
    static RoutingState s;
    return s;
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddSystem(FramePhase::Input, "EventSystem", [] { EventSystem::Process(); });
    Engine::AddResetHook([] { EventSystem::Reset(); });
    return true;
}();

// A component that is not a Behaviour has no enabled flag, so it counts as usable until destroyed.
bool Usable(const Component* _c)
{
    auto* b = dynamic_cast<const Behaviour*>(_c);
    return !_c->IsDestroyed() && (!b || b->enabled());
}

// One refusing filter on the object is enough to reject the point.
bool PassesFilters(const GameObject* _go, Vector2 _point)
{
    for (const auto& c : _go->components())
        if ((CanvasComponentKind::Of(*c) & CanvasComponentKind::Filter) && Usable(c.get()))
            if (!dynamic_cast<const IRaycastFilter*>(c.get())->IsRaycastLocationValid(_point))
                return false;
    return true;
}

// Walks one branch topmost first, placing each object from its parent; true once a hit ends the walk.
bool Collect(const Transform* _t, const RectPlacement& _place, Vector2 _point, bool _blocks, bool _all,
             std::vector<GameObject*>& _out)
{
    GameObject* go = _t->gameObject();
    if (!go->activeSelf() || go->IsDestroyed())
        return false;
    bool isRect = false;
    bool target = false;
    for (const auto& c : go->components())
    {
        std::uint8_t kind = CanvasComponentKind::Of(*c);
        if (kind == 0 || c->IsDestroyed())
            continue;
        isRect = isRect || (kind & CanvasComponentKind::Rect);
        if (kind & CanvasComponentKind::Group)
        {
            auto* g = static_cast<const CanvasGroup*>(c.get());
            // This follows the same rule as the alpha of nested groups: a group that blocks
            // raycasts cannot undo a parent that does not, unless it ignores its parents.
            if (g->enabled())
                _blocks = g->ignoreParentGroups ? g->blocksRaycasts : (_blocks && g->blocksRaycasts);
        }
        // A point outside the mask rules out the object and its whole branch, since this returns
        // before the children are visited.
        if (kind & CanvasComponentKind::Mask)
            if (static_cast<const RectMask*>(c.get())->enabled() && !_place.Contains(_point))
                return false;
        if (kind & CanvasComponentKind::Graphic)
        {
            auto* g = static_cast<const Graphic*>(c.get());
            target = target || (g->enabled() && g->raycastTarget);
        }
    }
    // Children are drawn after their parent and later siblings over earlier ones, so the
    // topmost-first order is last child to first, then the object itself.
    const auto& children = _t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Collect(*it, _place.Child(**it), _point, _blocks, _all, _out))
            return true;
    if (_blocks && isRect && target && _place.Contains(_point) && PassesFilters(go, _point))
    {
        _out.push_back(go);
        // When only the top hit is wanted, true unwinds the whole walk; when collecting all hits,
        // the walk goes on.
        return !_all;
    }
    return false;
}

std::vector<GameObject*> Raycast(Vector2 _point, bool _all)
{
    std::vector<GameObject*> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvases();
    // RootCanvases lists bottom first, so it is read backwards.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Collect((*it)->transform(), RectPlacement::Of(*(*it)->transform()), _point, true, _all, out))
            break;
    return out;
}

// Finds the nearest object, from the given one upwards, with a usable handler of the kind. This is
// how a press on a button's label reaches the button. A null start gives null.
template <class H> GameObject* FindHandler(GameObject* _from)
{
    for (GameObject* go = _from; go; go = go->parentObject())
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && Usable(c.get()))
                return go;
    return nullptr;
}

// Calls every enabled handler of the kind on the object itself; false when there was none.
template <class H, class F> bool ExecuteOn(GameObject* _go, F&& _call)
{
    if (!_go || _go->IsDestroyed() || !_go->activeInHierarchy())
        return false;
    bool any = false;
    // The size and element are read again on each pass, because a handler may change the component
    // list while it runs.
    for (std::size_t i = 0; i < _go->components().size(); ++i)
    {
        Component* c = _go->components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && Usable(c))
        {
            any = true;
            _call(*h);
        }
    }
    return any;
}

std::string Describe(const GameObject* _go)
{
    return _go ? "'" + _go->Path() + "'" : "nothing";
}

std::string At(Vector2 _p)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " at (%.1f, %.1f)", static_cast<double>(_p.x),
                  static_cast<double>(_p.y));
    return buffer;
}
} // namespace

GameObject* EventSystem::RaycastTop(Vector2 _screenPoint)
{
    auto hits = Raycast(_screenPoint, false);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 _screenPoint)
{
    return Raycast(_screenPoint, true);
}

// Starts a press: finds the targets, records them, then tells the press handler.
void EventSystem::PointerDown(int _pointerId, Vector2 _position)
{
    RoutingState& s = State();
    // A second press with the same id first cancels the old one, so its handlers get their release
    // but no click.
    if (s.pointers.contains(_pointerId))
        PointerUp(_pointerId, _position, true);
    PointerState p;
    PointerEventData& d = p.data;
    d.pointerId = _pointerId;
    d.position = d.pressPosition = _position;
    d.hit = RaycastTop(_position);
    GameObject* pressed = FindHandler<IPointerDownHandler>(d.hit);
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(d.hit);
    GameObject* dragTarget = FindHandler<IDragHandler>(d.hit);
    // An object that handles only clicks still counts as pressed, though it receives no down
    // event.
    d.pointerPress = pressed ? pressed : clickTarget;
    d.pointerDrag = dragTarget;
    p.press = d.pointerPress;
    p.click = clickTarget;
    p.drag = dragTarget;
    // Stored before the handlers run, so a handler that asks sees the press.
    PointerState& stored = s.pointers[_pointerId] = p;
    if (pressed)
    {
        // Handlers get a copy, so what they change in the event does not reach the stored press.
        PointerEventData event = stored.data;
        ExecuteOn<IPointerDownHandler>(pressed, [&](IPointerDownHandler& _h) { _h.OnPointerDown(event); });
    }
}

// Updates a held pointer and starts or continues its drag. An id with no press is ignored, so
// hovering sends nothing.
void EventSystem::PointerMove(int _pointerId, Vector2 _position)
{
    RoutingState& s = State();
    auto it = s.pointers.find(_pointerId);
    if (it == s.pointers.end())
        return;
    PointerState& p = it->second;
    PointerEventData& d = p.data;
    if (_position == d.position)
        return;
    d.delta = _position - d.position;
    d.position = _position;
    d.hit = RaycastTop(_position);
    GameObject* drag = p.drag.Get();
    // A control that is dragged where it was pressed (a slider) follows at once; anything else
    // waits for the threshold, so a tap that wobbles is still a tap.
    float threshold = drag && drag == p.press.Get() ? 0.0f : s.dragThreshold;
    // With the default threshold of 10, a move of 6 right and 8 up from the press point has length
    // 10 and starts the drag. Distance is measured from the press point, so slow movement adds up.
    if (drag && !d.dragging && (_position - d.pressPosition).magnitude() >= threshold)
    {
        d.dragging = true;
        PointerEventData begin = d;
        ExecuteOn<IBeginDragHandler>(drag, [&](IBeginDragHandler& _h) { _h.OnBeginDrag(begin); });
        // Dragging something else than what took the press releases the press without a click.
        GameObject* press = p.press.Get();
        if (press != drag)
        {
            // The stored press is cleared before the up event goes out, so PointerUp will not send
            // a second one.
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
            p.press.Reset();
            if (press)
            {
                PointerEventData up = d;
                ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& _h) { _h.OnPointerUp(up); });
            }
        }
    }
    // A handler may have ended the press.
    it = s.pointers.find(_pointerId);
    // The same move that starts a drag goes on to deliver its first OnDrag, after OnBeginDrag.
    if (it == s.pointers.end() || !it->second.data.dragging)
        return;
    if (GameObject* dragging = it->second.drag.Get())
    {
        PointerEventData event = it->second.data;
        ExecuteOn<IDragHandler>(dragging, [&](IDragHandler& _h) { _h.OnDrag(event); });
    }
}

// Ends a press, sending up, then click, then end of drag. Cancelling suppresses only the click, so
// a pressed or dragged control still learns that it is over. An unknown id returns an empty
// result.
EventSystem::TapResult EventSystem::PointerUp(int _pointerId, Vector2 _position, bool _cancelled)
{
    RoutingState& s = State();
    auto it = s.pointers.find(_pointerId);
    if (it == s.pointers.end())
        return {};
    // The state is copied and erased before handlers run, so a handler that asks finds the pointer
    // already released and can start a new press with the same id.
    PointerState p = it->second;
    s.pointers.erase(it);
    PointerEventData& d = p.data;
    d.delta = _position - d.position;
    d.position = _position;
    d.hit = RaycastTop(_position);
    TapResult result{d.hit, nullptr};
    if (GameObject* press = p.press.Get())
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& _h) { _h.OnPointerUp(d); });
    GameObject* click = p.click.Get();
    // The release must lead to the same click handler as the press. Pressing a button's label and
    // releasing on its icon clicks; sliding off to another button does not.
    if (!_cancelled && d.eligibleForClick && click && FindHandler<IPointerClickHandler>(d.hit) == click)
        if (ExecuteOn<IPointerClickHandler>(click, [&](IPointerClickHandler& _h) { _h.OnPointerClick(d); }))
            result.clicked = click;
    if (GameObject* drag = p.drag.Get(); drag && d.dragging)
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& _h) { _h.OnEndDrag(d); });
    return result;
}

bool EventSystem::IsPointerDown(int _pointerId)
{
    return State().pointers.contains(_pointerId);
}

// Layout is updated first so the raycast sees current rectangles. Down and up share one point, so
// no drag begins.
EventSystem::TapResult EventSystem::TapAt(Vector2 _screenPoint)
{
    CanvasUpdater::Run();
    PointerDown(TapPointer, _screenPoint);
    return PointerUp(TapPointer, _screenPoint);
}

// Taps the centre of the object and succeeds only if a click lands in its own branch on something
// that was interactable. The events are really sent, so handlers may have run even when this
// returns false. The reason is written only on failure and only if asked for.
bool EventSystem::Tap(GameObject* _object, std::string* _why)
{
    auto fail = [&](std::string _reason)
    {
        if (_why)
            *_why = std::move(_reason);
        return false;
    };
    if (!_object || _object->IsDestroyed())
        return fail("no such object");
    if (!_object->activeInHierarchy())
        return fail(Describe(_object) + " is not active");
    auto* rt = dynamic_cast<RectTransform*>(_object->transform());
    if (!rt)
        return fail(Describe(_object) + " has no rectangle to tap");
    CanvasUpdater::Run();
    Vector3 c = rt->worldCenter();
    Vector2 point{c.x, c.y};
    Transform* subtree = _object->transform();
    // A handler may turn its own button off when pressed: judge interactability as it was at the tap.
    std::vector<std::pair<const Selectable*, bool>> blockedBefore;
    for (Selectable* sel : _object->GetComponentsInChildren<Selectable>(true))
        blockedBefore.emplace_back(sel, sel->enabled() && !sel->IsInteractable());
    auto wasBlocked = [&](const Selectable* _sel)
    {
        for (auto& [sel, blocked] : blockedBefore)
            if (sel == _sel)
                return blocked;
        // A control not recorded before the tap, such as one added by a handler, is judged by its
        // present state.
        return _sel->enabled() && !_sel->IsInteractable();
    };
    TapResult r = TapAt(point);
    auto within = [&](GameObject* _go) { return _go && _go->transform()->IsChildOf(subtree); };
    // The checks go from hit to click, so the reason names the first stage that failed: nothing
    // there, covered, no click handler, or a handler above the object.
    if (!r.hit)
        return fail("nothing takes pointers at the centre of " + Describe(_object) + At(point));
    if (!within(r.hit))
        return fail(Describe(_object) + " is covered by " + Describe(r.hit) + At(point));
    if (!r.clicked)
        return fail("nothing at " + Describe(r.hit) + " handles clicks");
    if (!within(r.clicked))
        return fail("the click went to " + Describe(r.clicked) + ", above " + Describe(_object));
    // A button that is not interactable still receives the click event and ignores it, so a
    // delivered click alone does not prove that the tap worked.
    for (const auto& comp : r.clicked->components())
        if (auto* sel = dynamic_cast<Selectable*>(comp.get()))
            if (dynamic_cast<IPointerClickHandler*>(sel) && wasBlocked(sel))
                return fail(Describe(r.clicked) + " is not interactable");
    return true;
}

float EventSystem::dragThreshold()
{
    return State().dragThreshold;
}
void EventSystem::SetDragThreshold(float _pixels)
{
    // A negative threshold becomes zero, which starts a drag on the first movement.
    State().dragThreshold = _pixels < 0.0f ? 0.0f : _pixels;
}

void EventSystem::Process()
{
    // Input and layout are brought up to date before routing, so presses are tested against this
    // frame's rectangles.
    Input::ProcessFrame();
    CanvasUpdater::Run();
    std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches)
    {
        switch (t.phase)
        {
        case TouchPhase::Began:
            PointerDown(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
            PointerMove(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            // The final movement is delivered first, so a drag receives its last position before
            // it ends.
            PointerMove(t.fingerId, t.position);
            PointerUp(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            PointerUp(t.fingerId, t.position, true);
            break;
        }
    }
    // The mouse is a pointer of its own only when it does not stand in for touches, so one press
    // is not routed under two ids.
    if (!Input::simulateTouchWithMouse())
    {
        Vector3 m = Input::mousePosition();
        Vector2 mouse{m.x, m.y};
        if (Input::GetMouseButtonDown(0))
            PointerDown(MousePointer, mouse);
        else if (Input::GetMouseButton(0))
            PointerMove(MousePointer, mouse);
        // Tested apart from the button-down branch, so a press and release within one frame still
        // make a complete click.
        if (Input::GetMouseButtonUp(0))
        {
            PointerMove(MousePointer, mouse);
            PointerUp(MousePointer, mouse);
        }
    }
}

// Forgets held pointers without sending up or end of drag events, and puts the drag threshold back
// to its default of 10.
void EventSystem::Reset()
{
    State() = RoutingState{};
}

} // namespace engine
