/*
 * Numbers each new object and routes both destroy calls by runtime type to the matching
 * ObjectLifetime path. Null matches neither cast and is ignored.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace engine
{

// Ids grow with creation, which the live list uses to break ties.
Object::Object() : instanceId(ObjectLifetime::NextSequence()), life(std::make_shared<char>(0)) {}
Object::~Object() = default;

void Destroy(Object* _object)
{
    if (auto* go = dynamic_cast<GameObject*>(_object))
        ObjectLifetime::RequestDestroy(go);
    else if (auto* c = dynamic_cast<Component*>(_object))
        ObjectLifetime::RequestDestroy(c);
}

void DestroyImmediate(Object* _object)
{
    if (auto* go = dynamic_cast<GameObject*>(_object))
        ObjectLifetime::DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(_object))
        ObjectLifetime::DestroyNow(c);
}

} // namespace engine
