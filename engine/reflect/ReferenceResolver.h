#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

class Component;
class GameObject;

// Finds the objects and components a document's reference values name. Implemented by the document
// reader, which knows the objects it built.
class ReferenceResolver
{
public:
    virtual ~ReferenceResolver() = default;
    // The value is the data as written (never null). On failure: null, and _error says why.
    virtual GameObject* ResolveObject(const nlohmann::json& _value, std::string& _error) = 0;
    // The first component of the named object (of the named type, when the value gives one) that
    // _accept takes.
    virtual Component* ResolveComponent(const nlohmann::json& _value,
                                        const std::function<bool(Component*)>& _accept,
                                        std::string& _error) = 0;
};

} // namespace engine
