#pragma once
#include <nlohmann/json_fwd.hpp>

namespace engine
{

class Component;
class GameObject;

// Turns a referenced object or component (never null) into the value written to data.
class ReferenceNamer
{
public:
    virtual ~ReferenceNamer() = default;
    virtual void NameObject(GameObject& _object, nlohmann::json& _out) = 0;
    virtual void NameComponent(Component& _component, nlohmann::json& _out) = 0;
};

} // namespace engine
