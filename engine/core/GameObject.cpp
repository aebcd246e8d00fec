/*
 * Builds scene nodes, gives them components and a parent, and answers queries by walking parent
 * links. Ownership runs one way: the list in ObjectLifetime owns the game objects, each object
 * owns its components, and the pointers handed out only observe. Whatever can change which
 * behaviours are live, a component attached or the active flag flipped, is passed to
 * ObjectLifetime, which fires the callbacks. Active state and scene are worked out from the
 * ancestors on demand, so children need no update when a parent changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectLifetime.h"

namespace engine
{
namespace
{
int creationScene = 0;
}

GameObject::GameObject(std::string _name) : name(std::move(_name)) {}
GameObject::~GameObject()
{
    // Components go in reverse order of addition; the transform (added first) goes last.
    while (!componentList.empty())
        componentList.pop_back();
}

GameObject* GameObject::Allocate(std::string _name)
{
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(_name)));
    GameObject* raw = owned.get();
    raw->sceneHandle = creationScene;
    ObjectLifetime::Register(std::move(owned));
    return raw;
}

GameObject* GameObject::Create(std::string _name, Transform* _parent)
{
    return CreateWith<Transform>(std::move(_name), _parent);
}

void GameObject::AttachToParent(Transform* _parent)
{
    if (_parent)
        transformComponent->SetParent(_parent, false);
}

void GameObject::AttachComponent(std::unique_ptr<Component> _component)
{
    Component* raw = _component.get();
    // Owner and list entry must be in place before the refresh, which may run Awake and OnEnable
    // inside this call.
    raw->owner = this;
    componentList.push_back(std::move(_component));
    ObjectLifetime::RefreshComponent(raw);
}

Component* GameObject::AddComponentOwned(std::unique_ptr<Component> _component)
{
    if (!_component)
        return nullptr;
    Component* raw = _component.get();
    AttachComponent(std::move(_component));
    return raw;
}

bool GameObject::activeInHierarchy() const
{
    // One inactive ancestor is enough: an object whose own flag is true still counts as inactive
    // below it.
    for (const GameObject* go = this; go; go = go->parentObject())
        if (!go->active)
            return false;
    return true;
}

void GameObject::SetActive(bool _value)
{
    if (active == _value)
        return;
    active = _value;
    ObjectLifetime::Refresh(this);
}

GameObject* GameObject::parentObject() const
{
    Transform* p = transformComponent ? transformComponent->parent() : nullptr;
    return p ? p->gameObject() : nullptr;
}

int GameObject::scene() const
{
    // Only the topmost object's handle counts, so a child's own handle may be out of date without
    // effect.
    const GameObject* go = this;
    while (GameObject* p = go->parentObject())
        go = p;
    return go->sceneHandle;
}

void GameObject::SetCreationScene(int _scene)
{
    creationScene = _scene;
}
int GameObject::CreationScene()
{
    return creationScene;
}

void GameObject::MoveToScene(int _scene)
{
    // Detach first: while a parent remains, scene() reads the root's handle and the one written
    // below would be ignored.
    if (transformComponent->parent())
        transformComponent->SetParent(nullptr, true);
    sceneHandle = _scene;
}

std::vector<GameObject*> GameObject::AllObjects()
{
    std::vector<GameObject*> out;
    for (auto& o : ObjectLifetime::Objects())
        if (!o->IsDestroyed())
            out.push_back(o.get());
    return out;
}

GameObject* GameObject::Find(std::string_view _path)
{
    // "Canvas/MainMenu/PlayButton" splits into "Canvas" and "MainMenu/PlayButton"; without a slash
    // the whole path is the root's name and the rest is empty.
    std::string_view first = _path.substr(0, _path.find('/'));
    std::string_view rest = first.size() < _path.size() ? _path.substr(first.size() + 1) : std::string_view{};
    for (GameObject* root : ObjectLifetime::Roots())
    {
        if (root->name != first || !root->activeInHierarchy())
            continue;
        if (rest.empty())
            return root;
        // Roots may share a name, so a miss or an inactive match under one goes on to the next.
        if (Transform* t = root->transform()->Find(rest))
            if (t->gameObject()->activeInHierarchy())
                return t->gameObject();
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    std::string path = name;
    for (const GameObject* p = parentObject(); p; p = p->parentObject())
        path = p->name + "/" + path;
    return path;
}

void DontDestroyOnLoad(GameObject* _object)
{
    if (!_object)
        return;
    GameObject* root = _object;
    while (GameObject* p = root->parentObject())
        root = p;
    root->MoveToScene(GameObject::PersistentScene);
}

ActivationBatch::ActivationBatch()
{
    ObjectLifetime::BeginBatch();
}
ActivationBatch::~ActivationBatch()
{
    ObjectLifetime::EndBatch();
}

} // namespace engine
