#pragma once
#include <cstddef>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

// The maker's shared helpers: copying an option tile, and picking from a list.
class GenericExtensions
{
public:
    GenericExtensions() = delete;

    // A copy of the source's whole object beside it (same parent, same place) and the copy's component
    // of the same kind. An interface element keeps its local layout; a world object its world placement.
    template <class T> static T* Duplicate(T* _source)
    {
        engine::GameObject* copy = DuplicateObject(_source);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* DuplicateObject(engine::Component* _source);

    // An index from 0 to count - 1, uniformly, through the engine's random source.
    template <class List> static int RandomIndex(const List& _list)
    {
        return engine::Random::Range(0, static_cast<int>(std::size(_list)));
    }
    // An element chosen uniformly; the list must not be empty.
    template <class List> static decltype(auto) Random(List& _list)
    {
        return _list[static_cast<std::size_t>(RandomIndex(_list))];
    }

    template <class T, class... Others> static bool EqualsAny(const T& _value, const Others&... _others)
    {
        return ((_value == _others) || ...);
    }
};
