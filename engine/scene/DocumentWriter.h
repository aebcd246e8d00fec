#pragma once
#include <unordered_set>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/ReferenceNamer.h"

namespace engine
{

class GameObject;
class Object;

// Writes live objects as a document, in the form DocumentReader builds from. References between the
// written objects become paths; references to anything else become {"external": n} entries of
// externals() when kept (for copies), or null.
class DocumentWriter : public ReferenceNamer
{
public:
    explicit DocumentWriter(bool _keepExternal);
    ~DocumentWriter() override;

    void Write(const std::vector<GameObject*>& _roots, nlohmann::json& _out);
    const std::vector<Object*>& externals() const { return outside; }

    void NameObject(GameObject& _object, nlohmann::json& _out) override;
    void NameComponent(Component& _component, nlohmann::json& _out) override;

private:
    void WriteObject(GameObject& _object, nlohmann::json& _out);
    // The object's path within the written roots; false when it lies outside them.
    bool PathOf(const GameObject& _object, std::string& _path) const;
    void External(Object& _object, nlohmann::json& _out);

    bool keepExternal;
    std::vector<GameObject*> roots;
    std::unordered_set<const GameObject*> rootSet;
    std::vector<Object*> outside;
};

} // namespace engine
