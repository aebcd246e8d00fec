#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine
{

class Fields;
class GameObject;
class Transform;

// Something attached to a game object.
class Component : public Object
{
public:
    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool _includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lists the designer-set fields once; the same visitor reads them from data and writes them back.
    virtual void Reflect(Fields& _fields);

private:
    friend class GameObject;
    GameObject* owner = nullptr;
};

} // namespace engine
