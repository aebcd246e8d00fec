#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine
{

class Behaviour;

// A node of a scene: a name, an active flag, a transform and components.
class GameObject : public Object
{
public:
    // Objects are owned by the engine; these return observing pointers.
    static GameObject* Create(std::string _name = "GameObject", Transform* _parent = nullptr);
    template <class TTransform> static GameObject* CreateWith(std::string _name, Transform* _parent = nullptr)
    {
        GameObject* go = Allocate(std::move(_name));
        go->transformComponent = go->AddComponent<TTransform>();
        go->AttachToParent(_parent);
        return go;
    }

    ~GameObject() override;

    std::string name;
    int layer = 0;
    std::string tag;

    Transform* transform() const { return transformComponent; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool _value);

    // The scene the object belongs to: a handle given by the scene manager; -1 marks the persistent set.
    int scene() const;
    bool persistent() const { return scene() == PersistentScene; }
    static constexpr int PersistentScene = -1;
    // New root objects join this scene (the scene manager keeps it on the active or loading scene).
    static void SetCreationScene(int _scene);
    static int CreationScene();
    void MoveToScene(int _scene);

    template <class T, class... Args> T* AddComponent(Args&&... _args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(_args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    // For factories that build components by type name.
    Component* AddComponentOwned(std::unique_ptr<Component> _component);

    template <class T> T* GetComponent() const
    {
        for (const auto& c : componentList)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : componentList)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // Depth first, parents before children, children in sibling order.
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const
    {
        if (!_includeInactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (Transform* child : transformComponent->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(_includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, _includeInactive);
        return out;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* go = this; go; go = go->parentObject())
            if (T* t = go->GetComponent<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    GameObject* parentObject() const;

    // Finds an active object by a path of names from a root ("Canvas/MainMenu/PlayButton").
    static GameObject* Find(std::string_view _path);
    template <class T> static T* FindObjectOfType(bool _includeInactive = false)
    {
        for (GameObject* go : AllObjects())
            if (_includeInactive || go->activeInHierarchy())
                if (T* t = go->GetComponent<T>())
                    return t;
        return nullptr;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool _includeInactive = false)
    {
        std::vector<T*> out;
        for (GameObject* go : AllObjects())
            if (_includeInactive || go->activeInHierarchy())
                for (T* t : go->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    static std::vector<GameObject*> AllObjects();

    // The object's path from its root, names joined by '/'.
    std::string Path() const;

private:
    friend class ObjectLifetime;
    friend class Transform;
    explicit GameObject(std::string _name);
    static GameObject* Allocate(std::string _name);
    void AttachToParent(Transform* _parent);
    void AttachComponent(std::unique_ptr<Component> _component);

    template <class T> void CollectInChildren(std::vector<T*>& _out, bool _includeInactive) const
    {
        if (!_includeInactive && !activeInHierarchy())
            return;
        for (T* t : GetComponents<T>())
            _out.push_back(t);
        for (Transform* child : transformComponent->children())
            child->gameObject()->CollectInChildren<T>(_out, _includeInactive);
    }

    bool active = true;
    int sceneHandle = 0;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> componentList;
};

// Keeps a root object (and its children) when single scene loads replace everything else.
void DontDestroyOnLoad(GameObject* _object);

// While a batch is open, new or re-activated behaviours wait; when the last batch closes they get
// Awake and OnEnable in creation order. Loading a scene or copying a prefab runs inside one, so every
// object of the copy exists before any of them wakes.
class ActivationBatch
{
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

template <class T> T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool _i) const
{
    return owner->GetComponentInChildren<T>(_i);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool _i) const
{
    return owner->GetComponentsInChildren<T>(_i);
}
template <class T> T* Component::GetComponentInParent() const
{
    return owner->GetComponentInParent<T>();
}

} // namespace engine
