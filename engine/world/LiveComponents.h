#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"

namespace engine
{

// Walks the components of one type on live, active objects in the order a search of the scene gives
// them, without building the lists a search does (the main camera and light are asked for every drawn
// frame). _f returns true to stop. _f must not make or destroy objects.
template <class T, class F> void ForEachLiveComponent(F&& _f)
{
    for (const auto& o : ObjectLifetime::Objects())
    {
        if (o->IsDestroyed() || !o->activeInHierarchy())
            continue;
        for (const auto& c : o->components())
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get()); t && _f(t))
                    return;
    }
}

} // namespace engine
