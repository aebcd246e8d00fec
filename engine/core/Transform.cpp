/*
 * Keeps a tree of transforms through raw parent and child pointers and works out world poses by
 * walking up it. World values are not stored: they are computed from the local ones on each call,
 * so a change to a parent shows at once in its descendants. The world setters go the other way and
 * store a value relative to the parent. SetParent relies on both directions, reading the world
 * pose through the old parent and writing it back through the new one.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace engine
{

Transform::~Transform() = default;

void Transform::SetParent(Transform* _parent, bool _worldPositionStays)
{
    if (_parent == parentTransform || _parent == this)
        return;
    if (_parent && _parent->IsChildOf(this))
        return; // would make a loop
    // Has to be read before the links change, because these values are computed through the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    int oldScene = gameObject()->scene();

    if (parentTransform)
    {
        auto& siblings = parentTransform->childList;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parentTransform = _parent;
    // The new parent gets this as its last child. With no parent, the object keeps the scene it
    // was in before the move.
    if (_parent)
        _parent->childList.push_back(this);
    else
        gameObject()->sceneHandle = oldScene;

    if (_worldPositionStays)
    {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent scale cannot be
        // divided out, so the world scale is used as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    OnParentChanged();
    if (wasActive != gameObject()->activeInHierarchy())
        ObjectLifetime::Refresh(gameObject());
}

Transform* Transform::GetChild(int _index) const
{
    if (_index < 0 || _index >= childCount())
        return nullptr;
    return childList[static_cast<std::size_t>(_index)];
}

Transform* Transform::root()
{
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return t;
}

Transform* Transform::Find(std::string_view _path) const
{
    // "a/b/c" splits into "a" and "b/c". Without a slash the whole path is the first name and the
    // rest is empty.
    std::string_view first = _path.substr(0, _path.find('/'));
    std::string_view rest = first.size() < _path.size() ? _path.substr(first.size() + 1) : std::string_view{};
    for (Transform* child : childList)
    {
        if (child->gameObject()->IsDestroyed() || child->gameObject()->name != first)
            continue;
        if (rest.empty())
            return child;
        // Siblings may share a name, so a failed search below one match goes on to the next.
        if (Transform* found = child->Find(rest))
            return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* _other) const
{
    // The walk starts at this, so a transform counts as its own child. A null _other gives false.
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == _other)
            return true;
    return false;
}

int Transform::GetSiblingIndex() const
{
    if (!parentTransform)
        return 0;
    auto& s = parentTransform->childList;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int _index)
{
    if (!parentTransform)
        return;
    auto& s = parentTransform->childList;
    // Taken out first, so the index counts the remaining siblings: moving a to 1 in [a, b, c]
    // gives [b, a, c].
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    _index = std::clamp(_index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + _index, this);
}

void Transform::SetAsLastSibling()
{
    // The size still counts this one, so it is one too high after the removal and SetSiblingIndex
    // clamps it.
    if (parentTransform)
        SetSiblingIndex(static_cast<int>(parentTransform->childList.size()));
}

Vector3 Transform::position() const
{
    return parentTransform ? parentTransform->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vector3 _p)
{
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(_p) : _p);
}

Quaternion Transform::rotation() const
{
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(Quaternion _q)
{
    // The inverse goes on the left because rotation() multiplies parent by local.
    localRot = parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * _q : _q;
}

Vector3 Transform::lossyScale() const
{
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

Vector3 Transform::TransformPoint(Vector3 _local) const
{
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in the reverse order,
    // starting from the topmost parent.
    Vector3 p = localRot * Vector3::Scale(_local, localScl) + localPosition();
    return parentTransform ? parentTransform->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 _world) const
{
    Vector3 p = parentTransform ? parentTransform->InverseTransformPoint(_world) : _world;
    p = Quaternion::Inverse(localRot) * (p - localPosition());
    // An axis scaled to zero has no recoverable local coordinate, so it becomes 0.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(p.x, localScl.x), div(p.y, localScl.y), div(p.z, localScl.z)};
}

void Transform::Translate(Vector3 _delta, Space _space)
{
    // TransformDirection applies rotation but not scale, so a Self step keeps its length in world
    // units.
    if (_space == Space::Self)
        SetPosition(position() + TransformDirection(_delta));
    else
        SetPosition(position() + _delta);
}

void Transform::Rotate(Vector3 _eulerDegrees, Space _space)
{
    Quaternion q = Quaternion::Euler(_eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (_space == Space::Self)
        localRot = localRot * q;
    else
        SetRotation(q * rotation());
}

} // namespace engine
