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
    std::vector<std::unique_ptr<GameObject>> objectGraveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // Raw pointers: destroyed objects keep their memory until Collect has torn them down.
    std::vector<GameObject*> pendingObjects;
    std::vector<Component*> pendingComponents;
    std::vector<Behaviour*> live;
    int batchDepth = 0;
    std::vector<std::pair<Handle<GameObject>, bool>> batchQueue; // object, whole subtree
    std::uint64_t sequence = 0;
    std::vector<Behaviour*> scratch;
};
LifetimeState& State()
{
    static LifetimeState s;
    return s;
}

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
    std::vector<Transform*> kids = _go->transform()->children();
    for (Transform* t : kids)
        RefreshTree(t->gameObject());
}

void CollectTree(GameObject* _go, std::vector<GameObject*>& _out)
{
    _out.push_back(_go);
    for (Transform* t : _go->transform()->children())
        CollectTree(t->gameObject(), _out);
}
} // namespace

void ObjectLifetime::SetLive(Behaviour* _b, bool _live)
{
    auto& live = State().live;
    auto it = std::lower_bound(live.begin(), live.end(), _b, LiveOrder);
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
void RefreshBehaviour(Behaviour* _b) { ObjectLifetime::RefreshComponent(_b); }
} // namespace

void ObjectLifetime::RefreshComponent(Component* _component)
{
    auto* b = dynamic_cast<Behaviour*>(_component);
    if (!b || b->tornDown)
        return;
    GameObject* go = b->gameObject();
    if (State().batchDepth > 0)
    {
        State().batchQueue.emplace_back(Handle<GameObject>(go), false);
        return;
    }
    bool activeHere = !b->IsDestroyed() && !go->IsDestroyed() && go->activeInHierarchy();
    if (activeHere && !b->isAwake)
    {
        b->isAwake = true;
        b->Awake();
        activeHere = !b->IsDestroyed() && !go->IsDestroyed() && go->activeInHierarchy();
    }
    // Routines belong to the active object, not to the enabled flag.
    if (!activeHere)
        CoroutineScheduler::StopAll(b);
    bool shouldLive = activeHere && b->isEnabled && b->isAwake;
    if (shouldLive == b->isLive)
        return;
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
        State().batchQueue.emplace_back(Handle<GameObject>(_root), true);
        return;
    }
    RefreshTree(_root);
}

void ObjectLifetime::BeginBatch() { ++State().batchDepth; }

void ObjectLifetime::EndBatch()
{
    LifetimeState& s = State();
    if (s.batchDepth == 0 || --s.batchDepth > 0)
        return;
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
    for (GameObject* go : order)
        if (std::find(unique.begin(), unique.end(), go) == unique.end())
            unique.push_back(go);
    std::vector<Handle<GameObject>> handles(unique.begin(), unique.end());
    for (auto& h : handles)
        if (GameObject* go = h.Get())
            RefreshOwn(go);
}

void ObjectLifetime::Register(std::unique_ptr<GameObject> _object) { State().objects.push_back(std::move(_object)); }

std::uint64_t ObjectLifetime::NextSequence() { return ++State().sequence; }

void ObjectLifetime::RequestDestroy(GameObject* _object)
{
    if (!_object || _object->IsDestroyed())
        return;
    std::vector<GameObject*> tree;
    CollectTree(_object, tree);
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
    TearDown(_object);
}

void ObjectLifetime::DestroyNow(Component* _component)
{
    if (!_component || dynamic_cast<Transform*>(_component))
        return RequestDestroy(_component);
    _component->destroyed = true;
    TearDownComponent(_component);
}

void ObjectLifetime::TearDown(GameObject* _object)
{
    auto& all = State().objects;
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
    // Out of the hierarchy now; the memory goes at the end of the frame.
    Transform* t = _object->transform();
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
                State().objectGraveyard.push_back(std::move(owned));
                break;
            }
    std::erase_if(objects, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
}

void ObjectLifetime::TearDownComponent(Component* _component)
{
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
        auto objects = std::move(s.pendingObjects);
        s.pendingObjects.clear();
        for (GameObject* go : objects)
            TearDown(go);
        auto components = std::move(s.pendingComponents);
        s.pendingComponents.clear();
        for (Component* c : components)
            TearDownComponent(c);
    }
    // Nothing left in the graveyard points into the live hierarchy.
    s.componentGraveyard.clear();
    s.objectGraveyard.clear();
}

std::vector<Behaviour*> ObjectLifetime::LiveSnapshot() { return State().live; }

namespace
{
// Walks a copy of the live list (kept in one buffer, so a frame allocates nothing), since callbacks
// may enable, disable or destroy behaviours.
template <class Step> void ForEachLiveCopy(Step _step)
{
    auto& scratch = State().scratch;
    scratch.assign(State().live.begin(), State().live.end());
    for (std::size_t i = 0; i < scratch.size(); ++i)
        _step(scratch[i]);
}
} // namespace

void ObjectLifetime::RunStarts()
{
    ForEachLiveCopy([](Behaviour* _b) {
        if (_b->isLive && !_b->isStarted && !_b->IsDestroyed())
        {
            _b->isStarted = true;
            _b->Start();
        }
    });
}

void ObjectLifetime::RunUpdates()
{
    ForEachLiveCopy([](Behaviour* _b) {
        if (_b->isLive && _b->isStarted && !_b->IsDestroyed())
            _b->Update();
    });
}

void ObjectLifetime::RunLateUpdates()
{
    ForEachLiveCopy([](Behaviour* _b) {
        if (_b->isLive && _b->isStarted && !_b->IsDestroyed())
            _b->LateUpdate();
    });
}

void ObjectLifetime::SendFocus(bool _focus)
{
    std::vector<Behaviour*> snapshot = State().live;
    for (Behaviour* b : snapshot)
        if (b->isLive && !b->IsDestroyed())
            b->OnApplicationFocus(_focus);
}

void ObjectLifetime::SendPause(bool _paused)
{
    std::vector<Behaviour*> snapshot = State().live;
    for (Behaviour* b : snapshot)
        if (b->isLive && !b->IsDestroyed())
            b->OnApplicationPause(_paused);
}

const std::vector<std::unique_ptr<GameObject>>& ObjectLifetime::Objects() { return State().objects; }

std::vector<GameObject*> ObjectLifetime::Roots()
{
    std::vector<GameObject*> roots;
    for (auto& o : State().objects)
        if (!o->IsDestroyed() && o->transform()->parent() == nullptr)
            roots.push_back(o.get());
    return roots;
}

void ObjectLifetime::DestroyEverything()
{
    LifetimeState& s = State();
    s.batchDepth = 0;
    s.batchQueue.clear();
    for (GameObject* root : Roots())
        RequestDestroy(root);
    for (auto& o : s.objects)
        RequestDestroy(o.get());
    Collect();
    s.batchDepth = 0;
    s.batchQueue.clear();
    s.live.clear();
    Collect();
    s.objects.clear();
}

} // namespace engine
