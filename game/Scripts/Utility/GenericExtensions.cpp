/*
 * Clones a component's whole object and gives the clone the source's placement, returning null
 * when the source, its object or the clone is missing.
 */
#include "game/Scripts/Utility/GenericExtensions.h"

#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

engine::GameObject* GenericExtensions::DuplicateObject(engine::Component* _source)
{
    if (!_source || !_source->gameObject())
        return nullptr;
    engine::Transform* source = _source->transform();
    engine::Transform* parent = source->parent();
    engine::GameObject* copy = nullptr;
    if (dynamic_cast<engine::RectTransform*>(source) == nullptr)
    {
        copy = engine::Prefab::Clone(_source->gameObject());
        if (copy)
            copy->transform()->SetParent(parent, true);
    }
    else
    {
        copy = engine::Prefab::Clone(_source->gameObject(), parent);
    }
    if (!copy)
        return nullptr;
    // Placement is copied last, after the parent is set on either branch, so the values hold under
    // the final parent.
    copy->transform()->SetPosition(source->position());
    copy->transform()->SetRotation(source->rotation());
    copy->transform()->SetLocalScale(source->localScale());
    return copy;
}
