#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

class Component;
class GameObject;

// The named operations clips may call. A component class registers each of its operations once, from
// its own .cpp:
//   static const bool events = (AnimationEvents::Register<RaceLights>("CountdownIndex",
//   &RaceLights::CountdownIndex), true);
// A clip's event then runs that operation on every component of the animated object that has it.
class AnimationEvents
{
public:
    template <class T> static void Register(std::string_view _function, void (T::*_method)(int))
    {
        Add(_function,
            [_method](Component& _c, int _argument)
            {
                T* t = dynamic_cast<T*>(&_c);
                if (t)
                    (t->*_method)(_argument);
                return t != nullptr;
            });
    }
    template <class T> static void Register(std::string_view _function, void (T::*_method)())
    {
        Add(_function,
            [_method](Component& _c, int)
            {
                T* t = dynamic_cast<T*>(&_c);
                if (t)
                    (t->*_method)();
                return t != nullptr;
            });
    }

    // A receiver returns false when the component is not one it knows.
    using Receiver = std::function<bool(Component&, int)>;
    static void Add(std::string_view _function, Receiver _receiver);

    // Runs the operation on the object's components; returns how many ran it. None logs a warning,
    // since a clip that calls nothing is a data mistake.
    static int Dispatch(GameObject* _target, std::string_view _function, int _argument);
};

} // namespace engine
