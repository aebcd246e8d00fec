/*
 * Owns the game objects and decides when behaviours receive their callbacks. The refresh calls
 * compare what a behaviour should be with what it is and fire callbacks for the difference, while
 * the per-frame calls walk a sorted list of live behaviours. Destruction goes in steps: objects
 * are flagged at once, torn down (callbacks, then unlinking) by Collect or DestroyNow, and freed
 * when Collect empties the graveyards. All of it shares one state without a lock, so these calls
 * belong on one thread.
 */
#include "engine/core/ObjectLifetime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine
{
namespace
{
struct LifetimeState
{
    std::vector<std::unique_ptr<GameObject>> objects;
    // Torn-down objects and components wait in the graveyards until Collect, so pointers taken
    // earlier in the frame can still be read.
    std::vector<std::unique_ptr<GameObject>> objectGraveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // Raw pointers: destroyed objects keep their memory until Collect has torn them down.
    std::vector<GameObject*> pendingObjects;
    std::vector<Component*> pendingComponents;
    // Sorted by LiveOrder without duplicates. SetLive finds entries by binary search, so the
    // execution order of a listed behaviour must not change.
    std::vector<Behaviour*> live;
    int batchDepth = 0;
    std::vector<std::pair<Handle<GameObject>, bool>> batchQueue; // object, whole subtree
    std::uint64_t sequence = 0;
    // While a phase walks the live list it keeps its shape: a behaviour that stops being live stays in
    // its place (skipped, as not live) and one that becomes live waits here, both until the walk ends.
    int walking = 0;
    bool leftDuringWalk = false;
    std::vector<Behaviour*> joining;
};
LifetimeState& State()
{
    static LifetimeState s;
    return s;
}

// Unique ids make this a strict order without ties: (order -10, id 7) comes before (0, 3), which
// comes before (0, 5).
bool LiveOrder(const Behaviour* _a, const Behaviour* _b)
{
    if (_a->executionOrder() != _b->executionOrder())
        return _a->executionOrder() < _b->executionOrder();
    return _a->GetInstanceID() < _b->GetInstanceID();
}

void RefreshBehaviour(Behaviour* _b);

void RefreshOwn(GameObject* _go)
{
    // Awake may add components: walk by index over the live list.
    for (std::size_t i = 0; i < _go->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(_go->components()[i].get()))
            RefreshBehaviour(b);
}

void RefreshTree(GameObject* _go)
{
    if (_go->IsDestroyed())
        return;
    RefreshOwn(_go);
    // A copy, because callbacks below may add, move or destroy children while the loop runs.
    std::vector<Transform*> kids = _go->transform()->children();
    for (Transform* t : kids)
        RefreshTree(t->gameObject());
}

// Parents are listed before their children, which sets the callback order in teardown and in
// batches.
void CollectTree(GameObject* _go, std::vector<GameObject*>& _out)
{
    _out.push_back(_go);
    for (Transform* t : _go->transform()->children())
        CollectTree(t->gameObject(), _out);
}
} // namespace

// Changes the flag and the list only; callers fire OnEnable or OnDisable themselves.
void ObjectLifetime::SetLive(Behaviour* _b, bool _live)
{
    LifetimeState& s = State();
    auto& live = s.live;
    auto it = std::lower_bound(live.begin(), live.end(), _b, LiveOrder);
    if (s.walking > 0)
    {
        bool listed = it != live.end() && *it == _b;
        // A behaviour switched on, off and on again within one walk is queued once.
        if (_live && !listed && std::find(s.joining.begin(), s.joining.end(), _b) == s.joining.end())
            s.joining.push_back(_b);
        if (!_live && listed)
            s.leftDuringWalk = true;
        // The flag changes at once even though the list does not, so the running walk skips a
        // behaviour that has just stopped.
        _b->isLive = _live;
        return;
    }
    if (_live)
    {
        if (it == live.end() || *it != _b)
            live.insert(it, _b);
    }
    else if (it != live.end() && *it == _b)
    {
        live.erase(it);
    }
    _b->isLive = _live;
}

namespace
{
void RefreshBehaviour(Behaviour* _b)
{
    ObjectLifetime::RefreshComponent(_b);
}
} // namespace

// Brings one behaviour in line with its object: Awake once, on the first time it is active, then
// OnEnable or OnDisable when liveness changes. Repeating the call with nothing changed fires no
// callback.
void ObjectLifetime::RefreshComponent(Component* _component)
{
    auto* b = dynamic_cast<Behaviour*>(_component);
    if (!b || b->tornDown)
        return;
    GameObject* go = b->gameObject();
    if (State().batchDepth > 0)
    {
        // The object is queued, not the component; closing the batch refreshes all of its
        // behaviours.
        State().batchQueue.emplace_back(Handle<GameObject>(go), false);
        return;
    }
    bool activeHere = !b->IsDestroyed() && !go->IsDestroyed() && go->activeInHierarchy();
    if (activeHere && !b->isAwake)
    {
        // Set before the call, so a refresh started from within Awake does not run Awake again.
        b->isAwake = true;
        b->Awake();
        // Awake may have destroyed or deactivated its own object, so the earlier answer no longer
        // holds.
        activeHere = !b->IsDestroyed() && !go->IsDestroyed() && go->activeInHierarchy();
    }
    // Routines belong to the active object, not to the enabled flag.
    if (!activeHere)
        CoroutineScheduler::StopAll(b);
    bool shouldLive = activeHere && b->isEnabled && b->isAwake;
    // This also covers a nested refresh during Awake that already made the behaviour live and
    // called OnEnable.
    if (shouldLive == b->isLive)
        return;
    // Liveness flips before the callback, so a refresh from inside OnEnable or OnDisable sees no
    // difference and does not repeat it.
    SetLive(b, shouldLive);
    if (shouldLive)
    {
        b->OnEnable();
    }
    else
    {
        b->OnDisable();
    }
}

void ObjectLifetime::Refresh(GameObject* _root)
{
    if (!_root)
        return;
    if (State().batchDepth > 0)
    {
        // Queued with its whole subtree, since the active state of every descendant depends on
        // this object.
        State().batchQueue.emplace_back(Handle<GameObject>(_root), true);
        return;
    }
    RefreshTree(_root);
}

void ObjectLifetime::BeginBatch()
{
    ++State().batchDepth;
}

void ObjectLifetime::EndBatch()
{
    LifetimeState& s = State();
    // Batches nest: closing the inner of two takes the depth from 2 to 1 and wakes nothing. A
    // close at depth 0 is ignored, as happens when DestroyEverything reset the depth under an open
    // batch.
    if (s.batchDepth == 0 || --s.batchDepth > 0)
        return;
    // Taken out first, so a batch opened by one of the callbacks below starts with an empty queue.
    auto queue = std::move(s.batchQueue);
    s.batchQueue.clear();
    std::vector<GameObject*> order;
    for (auto& [handle, subtree] : queue)
        if (GameObject* go = handle.Get())
        {
            if (subtree)
                CollectTree(go, order);
            else
                order.push_back(go);
        }
    std::vector<GameObject*> unique;
    unique.reserve(order.size());
    // An object that gained three behaviours was queued three times; it keeps its first place and
    // is refreshed once.
    for (GameObject* go : order)
        if (std::find(unique.begin(), unique.end(), go) == unique.end())
            unique.push_back(go);
    // Handles, because waking one object may destroy another that is still to come.
    std::vector<Handle<GameObject>> handles(unique.begin(), unique.end());
    for (auto& h : handles)
        if (GameObject* go = h.Get())
            RefreshOwn(go);
}

void ObjectLifetime::Register(std::unique_ptr<GameObject> _object)
{
    State().objects.push_back(std::move(_object));
}

std::uint64_t ObjectLifetime::NextSequence()
{
    return ++State().sequence;
}

void ObjectLifetime::RequestDestroy(GameObject* _object)
{
    // Repeated requests end here, so an object enters the pending list at most once.
    if (!_object || _object->IsDestroyed())
        return;
    std::vector<GameObject*> tree;
    CollectTree(_object, tree);
    // The whole tree is flagged now, so handles to it turn null at once, while callbacks wait for
    // the teardown. Only the top is queued, since TearDown gathers the subtree again.
    for (GameObject* go : tree)
    {
        go->destroyed = true;
        for (auto& c : go->components())
            c->destroyed = true;
    }
    State().pendingObjects.push_back(_object);
}

void ObjectLifetime::RequestDestroy(Component* _component)
{
    if (!_component || _component->IsDestroyed())
        return;
    // Game objects use their transform without a null check, so it has to last as long as they do.
    if (dynamic_cast<Transform*>(_component))
    {
        Debug::LogError("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    _component->destroyed = true;
    State().pendingComponents.push_back(_component);
}

void ObjectLifetime::DestroyNow(GameObject* _object)
{
    if (!_object)
        return;
    if (!_object->IsDestroyed())
        RequestDestroy(_object);
    // The pending entry stays behind; Collect later finds the object gone from the list and skips
    // it.
    TearDown(_object);
}

void ObjectLifetime::DestroyNow(Component* _component)
{
    // RequestDestroy already ignores null and refuses transforms with an error.
    if (!_component || dynamic_cast<Transform*>(_component))
        return RequestDestroy(_component);
    _component->destroyed = true;
    TearDownComponent(_component);
}

void ObjectLifetime::TearDown(GameObject* _object)
{
    auto& all = State().objects;
    // Only the address is compared, so a second call for the same object ends here.
    if (std::none_of(all.begin(), all.end(), [&](const auto& o) { return o.get() == _object; }))
        return; // already torn down with a parent
    std::vector<GameObject*> tree;
    CollectTree(_object, tree);
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components().size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(go->components()[i].get()))
            {
                if (b->tornDown)
                    continue;
                // Marked before any callback: a nested destroy then skips this behaviour and a
                // refresh can no longer revive it.
                b->tornDown = true;
                CoroutineScheduler::StopAll(b);
                // OnDisable goes only to a live behaviour and OnDestroy only to one that woke, so
                // one that was never active gets neither.
                if (b->isLive)
                {
                    SetLive(b, false);
                    b->OnDisable();
                }
                if (b->isAwake)
                    b->OnDestroy();
            }
    // Out of the hierarchy now; the memory goes at the end of the frame.
    Transform* t = _object->transform();
    // Only the top is unlinked from its parent; links inside the subtree stay, as it moves to the
    // graveyard together.
    if (Transform* p = t->parent())
    {
        auto& siblings = p->childList;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parentTransform = nullptr;
    }
    auto& objects = State().objects;
    for (GameObject* go : tree)
        for (auto& owned : objects)
            if (owned.get() == go)
            {
                // Moving leaves a null slot, removed after the loops so that the remaining objects
                // keep their order.
                State().objectGraveyard.push_back(std::move(owned));
                break;
            }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
}

void ObjectLifetime::TearDownComponent(Component* _component)
{
    // The owner can be read even if it was torn down first, because Collect frees memory only
    // after draining both pending lists.
    GameObject* owner = _component->gameObject();
    auto& owned = owner->componentList;
    if (std::none_of(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == _component; }))
        return; // already gone

    if (auto* b = dynamic_cast<Behaviour*>(_component))
    {
        if (!b->tornDown)
        {
            b->tornDown = true;
            CoroutineScheduler::StopAll(b);
            if (b->isLive)
            {
                SetLive(b, false);
                b->OnDisable();
            }
            if (b->isAwake)
                b->OnDestroy();
        }
    }
    GameObject* go = _component->gameObject();
    auto& list = go->componentList;
    // Searched afresh, as OnDisable or OnDestroy may have changed the component list.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == _component)
        {
            State().componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void ObjectLifetime::Collect()
{
    LifetimeState& s = State();
    // Teardown callbacks may destroy more, so drain until nothing is pending.
    while (!s.pendingObjects.empty() || !s.pendingComponents.empty())
    {
        // Moved out before the loop, because callbacks append to the pending list while this batch
        // is torn down.
        auto objects = std::move(s.pendingObjects);
        s.pendingObjects.clear();
        for (GameObject* go : objects)
            TearDown(go);
        auto components = std::move(s.pendingComponents);
        s.pendingComponents.clear();
        for (Component* c : components)
            TearDownComponent(c);
    }
    // Nothing left in the graveyard points into the live hierarchy. A walk of the live list still
    // holds behaviours that left it, so their memory waits for a later collection.
    if (s.walking > 0)
        return;
    s.componentGraveyard.clear();
    s.objectGraveyard.clear();
}

namespace
{
// Brings the live list in line with what changed during a walk.
void Settle()
{
    LifetimeState& s = State();
    if (s.leftDuringWalk)
        std::erase_if(s.live, [](const Behaviour* _b) { return !_b->isActiveAndEnabled(); });
    s.leftDuringWalk = false;
    for (Behaviour* b : s.joining)
    {
        // One that became live and stopped again during the same walk is dropped here.
        if (!b->isActiveAndEnabled())
            continue;
        auto it = std::lower_bound(s.live.begin(), s.live.end(), b, LiveOrder);
        if (it == s.live.end() || *it != b)
            s.live.insert(it, b);
    }
    s.joining.clear();
}

// Walks the live list in place, without a copy: callbacks may enable, disable or destroy behaviours,
// which the list takes in once the walk is over. What becomes live during the walk is not visited.
template <class Step> void ForEachLive(Step _step)
{
    LifetimeState& s = State();
    struct Walk
    {
        // Walks can nest, for example LiveSnapshot called from an Update; only the outermost one
        // settles the list. Doing it in the destructor keeps the count right even when a callback
        // throws.
        LifetimeState& state;
        explicit Walk(LifetimeState& _state) : state(_state) { ++state.walking; }
        ~Walk()
        {
            if (--state.walking == 0)
                Settle();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    } walk(s);
    for (std::size_t i = 0; i < s.live.size(); ++i)
        _step(s.live[i]);
}
} // namespace

std::vector<Behaviour*> ObjectLifetime::LiveSnapshot()
{
    std::vector<Behaviour*> out;
    ForEachLive(
        [&](Behaviour* _b)
        {
            if (_b->isLive)
                out.push_back(_b);
        });
    // Inside another walk, behaviours that have just become live are still waiting to join, so
    // they are merged in at their sorted place.
    for (Behaviour* b : State().joining)
        if (b->isLive)
            out.insert(std::lower_bound(out.begin(), out.end(), b, LiveOrder), b);
    return out;
}

void ObjectLifetime::RunStarts()
{
    ForEachLive(
        [](Behaviour* _b)
        {
            if (_b->isLive && !_b->isStarted && !_b->IsDestroyed())
            {
                // Set before the call and not reset here, so disabling and enabling again does not
                // bring a second Start.
                _b->isStarted = true;
                _b->Start();
            }
        });
}

void ObjectLifetime::RunUpdates()
{
    ForEachLive(
        [](Behaviour* _b)
        {
            // A behaviour that becomes live during this walk has no Start yet, so its first Update
            // comes after the next RunStarts.
            if (_b->isLive && _b->isStarted && _b->hasUpdate && !_b->IsDestroyed())
                _b->Update();
        });
}

void ObjectLifetime::RunLateUpdates()
{
    ForEachLive(
        [](Behaviour* _b)
        {
            if (_b->isLive && _b->isStarted && _b->hasLateUpdate && !_b->IsDestroyed())
                _b->LateUpdate();
        });
}

void ObjectLifetime::SendFocus(bool _focus)
{
    ForEachLive(
        [&](Behaviour* _b)
        {
            // Started is not required: focus and pause also reach a behaviour that is live but
            // still waits for Start.
            if (_b->isLive && !_b->IsDestroyed())
                _b->OnApplicationFocus(_focus);
        });
}

void ObjectLifetime::SendPause(bool _paused)
{
    ForEachLive(
        [&](Behaviour* _b)
        {
            if (_b->isLive && !_b->IsDestroyed())
                _b->OnApplicationPause(_paused);
        });
}

const std::vector<std::unique_ptr<GameObject>>& ObjectLifetime::Objects()
{
    return State().objects;
}

std::vector<GameObject*> ObjectLifetime::Roots()
{
    // A new list, so callers may create or destroy objects while going through it.
    std::vector<GameObject*> roots;
    for (auto& o : State().objects)
        if (!o->IsDestroyed() && o->transform()->parent() == nullptr)
            roots.push_back(o.get());
    return roots;
}

void ObjectLifetime::DestroyEverything()
{
    LifetimeState& s = State();
    // A batch left open would hold back refreshes from here on; its later close finds depth 0 and
    // does nothing.
    s.batchDepth = 0;
    s.batchQueue.clear();
    for (GameObject* root : Roots())
        RequestDestroy(root);
    // Already flagged objects are ignored; this catches one that was parented under an object
    // after that object was flagged.
    for (auto& o : s.objects)
        RequestDestroy(o.get());
    Collect();
    // Teardown callbacks may have opened batches or queued refreshes, so both are reset again.
    s.batchDepth = 0;
    s.batchQueue.clear();
    s.live.clear();
    s.joining.clear();
    s.leftDuringWalk = false;
    Collect();
    // Objects created by those callbacks are freed here without going through TearDown.
    s.objects.clear();
}

} // namespace engine
