#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine
{

enum class Space
{
    World,
    Self
};

// Position, rotation and scale relative to the parent, and the object's place among its siblings.
class Transform : public Component
{
public:
    ~Transform() override;

    Transform* parent() const { return parentTransform; }
    // Keeps the world pose by default, as moving an object under another should not make it jump.
    void SetParent(Transform* _parent, bool _worldPositionStays = true);
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int _index) const;
    const std::vector<Transform*>& children() const { return childList; }
    Transform* root();
    // Finds a descendant by names separated with '/'.
    Transform* Find(std::string_view _path) const;
    bool IsChildOf(const Transform* _other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int _index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    virtual Vector3 localPosition() const { return localPos; }
    virtual void SetLocalPosition(Vector3 _p) { localPos = _p; }
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(Quaternion _q) { localRot = _q; }
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 _s) { localScl = _s; }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 _e) { localRot = Quaternion::Euler(_e); }

    Vector3 position() const;
    void SetPosition(Vector3 _p);
    Quaternion rotation() const;
    void SetRotation(Quaternion _q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 _e) { SetRotation(Quaternion::Euler(_e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 _local) const;
    Vector3 InverseTransformPoint(Vector3 _world) const;
    Vector3 TransformDirection(Vector3 _local) const { return rotation() * _local; }
    Vector3 InverseTransformDirection(Vector3 _world) const
    {
        return Quaternion::Inverse(rotation()) * _world;
    }

    void Translate(Vector3 _delta, Space _space = Space::Self);
    void Rotate(Vector3 _eulerDegrees, Space _space = Space::Self);

protected:
    // Lets derived transforms keep their own layout in step when the hierarchy changes.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class ObjectLifetime;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

} // namespace engine
