#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/ReferenceResolver.h"

namespace engine
{

class Component;
class GameObject;
class Object;
class Transform;

// Builds the objects of one scene or prefab document and binds the references between them.
// Problems are reported to DataErrors with the file, the object path and the field; whatever can be
// built still is (an unknown component is left out, a bad field keeps its default).
class DocumentReader : public ReferenceResolver
{
public:
    explicit DocumentReader(std::string _file);
    ~DocumentReader() override;

    // Builds every root of the document (under _parent when given) inside one activation batch, so no
    // behaviour wakes before every object is built and bound. Returns the roots in document order.
    std::vector<GameObject*> Build(const nlohmann::json& _document, Transform* _parent);
    // For copies of live objects: {"external": n} names the n-th of these.
    void SetExternals(const std::vector<Object*>* _externals) { externals = _externals; }

    GameObject* ResolveObject(const nlohmann::json& _value, std::string& _error) override;
    Component* ResolveComponent(const nlohmann::json& _value, const std::function<bool(Component*)>& _accept,
                                std::string& _error) override;

    // Checks the top of a document: {"objects": [ ... ]}.
    static bool CheckDocument(const nlohmann::json& _document, const std::string& _file);

private:
    struct Record
    {
        Component* component;
        const nlohmann::json* fields;
        std::string objectPath;
        std::string typeName;
        bool isTransform;
    };

    GameObject* BuildObject(const nlohmann::json& _node, Transform* _parent, const std::string& _parentPath,
                            std::size_t _index);
    void ReadRecord(const Record& _record, bool _references);
    GameObject* FindPath(std::string_view _path, std::string& _error) const;
    Object* External(const nlohmann::json& _value, std::string& _error) const;

    std::string file;
    std::vector<GameObject*> roots;
    std::vector<Record> records;
    const std::vector<Object*>* externals = nullptr;
};

} // namespace engine
