/*
 * Turns a JSON document into live game objects in three passes. Build first creates the whole
 * hierarchy and queues one record per transform and component, then reads plain values for all
 * records, then binds references by handing itself to JsonReader as the resolver. Reference paths
 * are searched from the roots of the last Build, so they cannot resolve reliably until all roots
 * exist. The records hold pointers into the document, which must stay alive and unchanged until
 * Build returns. A mistake inside one object is reported and does not cost the rest of the
 * document.
 */
#include "engine/scene/DocumentReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/TransformFields.h"

namespace engine
{
namespace
{
// Stands in for absent or malformed fields. It is static because records keep the pointer until
// both reading passes are over.
const nlohmann::json& EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// The "fields" of a {"type": ..., "fields": {...}} entry, reporting any other key.
const nlohmann::json* FieldsOf(const nlohmann::json& _entry, const std::string& _file,
                               const std::string& _path, const std::string& _what)
{
    for (const auto& [key, value] : _entry.items())
        if (key != "type" && key != "fields")
            DataErrors::Report(
                {_file, _path, _what + "." + key, "unknown key (an entry has \"type\" and \"fields\")"});
    auto fields = _entry.find("fields");
    // Leaving out "fields" is legal and silent; only a value of the wrong type is reported. Either
    // way the component is built and read from an empty object.
    if (fields == _entry.end())
        return &EmptyObject();
    if (!fields->is_object())
    {
        DataErrors::Report({_file, _path, _what + ".fields", "expected an object of fields"});
        return &EmptyObject();
    }
    return &*fields;
}
} // namespace

DocumentReader::DocumentReader(std::string _file) : file(std::move(_file)) {}
DocumentReader::~DocumentReader() = default;

// Only a non-object document or a missing or non-array "objects" fails the check; unknown keys are
// reported and tolerated. The array's elements are left for BuildObject to check one by one.
bool DocumentReader::CheckDocument(const nlohmann::json& _document, const std::string& _file)
{
    if (!_document.is_object())
    {
        DataErrors::Report({_file, "", "", "a document holds an object: {\"objects\": [...]}"});
        return false;
    }
    for (const auto& [key, value] : _document.items())
        if (key != "objects")
            DataErrors::Report({_file, "", key, "unknown key (a document has \"objects\")"});
    auto objects = _document.find("objects");
    if (objects == _document.end() || !objects->is_array())
    {
        DataErrors::Report({_file, "", "objects", "expected an array of objects"});
        return false;
    }
    return true;
}

std::vector<GameObject*> DocumentReader::Build(const nlohmann::json& _document, Transform* _parent)
{
    // A reader can be used again: roots left from an earlier Build would otherwise take part in
    // path lookups.
    roots.clear();
    records.clear();
    if (!CheckDocument(_document, file))
        return {};
    // Declared before the first object is created and destroyed at return, so it spans creation
    // and both reading passes.
    ActivationBatch batch;
    const nlohmann::json& objects = _document["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (GameObject* root = BuildObject(objects[i], _parent, "", i))
            roots.push_back(root);
    // Values first for every object, then references, so a reference may point anywhere in the document.
    for (const Record& record : records)
        ReadRecord(record, false);
    for (const Record& record : records)
        ReadRecord(record, true);
    records.clear();
    return roots;
}

// Builds one node and, by recursion, its children, and queues its records parent first: transform,
// components, then children. Returns null for a node that is not an object, which also skips
// everything below it.
GameObject* DocumentReader::BuildObject(const nlohmann::json& _node, Transform* _parent,
                                        const std::string& _parentPath, std::size_t _index)
{
    if (!_node.is_object())
    {
        // With no name read yet, the position identifies the node: "objects[2]" for the third
        // root, "Menu/children[0]" for the first child of Menu.
        std::string where = _parentPath.empty() ? "objects[" + std::to_string(_index) + "]"
                                                : _parentPath + "/children[" + std::to_string(_index) + "]";
        DataErrors::Report({file, where, "", "expected an object node"});
        return nullptr;
    }
    std::string name = "GameObject";
    // The object's own path depends on the name, so a bad name is reported against the parent's
    // path.
    if (auto it = _node.find("name"); it != _node.end())
    {
        if (it->is_string())
            name = it->get<std::string>();
        else
            DataErrors::Report({file, _parentPath, "name", "expected a string"});
    }
    std::string path = _parentPath.empty() ? name : _parentPath + "/" + name;

    for (const auto& [key, value] : _node.items())
        if (key != "name" && key != "active" && key != "layer" && key != "tag" && key != "transform" &&
            key != "components" && key != "children")
            DataErrors::Report({file, path, key, "unknown key on an object"});

    std::string transformType = "Transform";
    const nlohmann::json* transformFields = &EmptyObject();
    if (auto it = _node.find("transform"); it != _node.end())
    {
        if (!it->is_object())
            DataErrors::Report({file, path, "transform", "expected {\"type\": ..., \"fields\": {...}}"});
        else
        {
            if (auto type = it->find("type"); type != it->end())
            {
                // IsTransformType is asked first, so a plain component name or a misspelling falls
                // back to Transform, while the entry's fields are still read.
                if (type->is_string() && TypeRegistry::IsTransformType(type->get<std::string>()))
                    transformType = type->get<std::string>();
                else
                    DataErrors::Report({file, path, "transform.type",
                                        "unknown transform type " + type->dump() + "; using Transform"});
            }
            transformFields = FieldsOf(*it, file, path, "transform");
        }
    }

    GameObject* object = TypeRegistry::CreateObjectWithTransform(transformType, name, _parent);
    if (!object)
        object = GameObject::Create(name, _parent);

    // The active flag goes first, so components added to an inactive object never wake.
    if (auto it = _node.find("active"); it != _node.end())
    {
        if (it->is_boolean())
            object->SetActive(it->get<bool>());
        else
            DataErrors::Report({file, path, "active", "expected true or false"});
    }
    if (auto it = _node.find("layer"); it != _node.end())
    {
        if (it->is_number_integer())
            object->layer = it->get<int>();
        else
            DataErrors::Report({file, path, "layer", "expected a whole number"});
    }
    if (auto it = _node.find("tag"); it != _node.end())
    {
        if (it->is_string())
            object->tag = it->get<std::string>();
        else
            DataErrors::Report({file, path, "tag", "expected a string"});
    }

    records.push_back(Record{object->transform(), transformFields, path, transformType, true});

    if (auto it = _node.find("components"); it != _node.end())
    {
        if (!it->is_array())
            DataErrors::Report({file, path, "components", "expected an array"});
        else
            for (std::size_t i = 0; i < it->size(); ++i)
            {
                const nlohmann::json& entry = (*it)[i];
                std::string where = "components[" + std::to_string(i) + "]";
                auto type = entry.is_object() ? entry.find("type") : entry.end();
                if (!entry.is_object() || type == entry.end() || !type->is_string())
                {
                    DataErrors::Report({file, path, where, "expected {\"type\": ..., \"fields\": {...}}"});
                    continue;
                }
                std::string typeName = type->get<std::string>();
                // Transform types are registered as components too, so CreateComponent would
                // accept one and it would be added beside the transform the object already has.
                if (TypeRegistry::IsTransformType(typeName))
                {
                    DataErrors::Report(
                        {file, path, where, "a transform goes in \"transform\", not in \"components\""});
                    continue;
                }
                std::unique_ptr<Component> component = TypeRegistry::CreateComponent(typeName);
                if (!component)
                {
                    DataErrors::Report({file, path, where, "unknown component type '" + typeName + "'"});
                    continue;
                }
                const nlohmann::json* fields = FieldsOf(entry, file, path, typeName);
                Component* raw = object->AddComponentOwned(std::move(component));
                records.push_back(Record{raw, fields, path, typeName, false});
            }
    }

    if (auto it = _node.find("children"); it != _node.end())
    {
        if (!it->is_array())
            DataErrors::Report({file, path, "children", "expected an array"});
        else
            for (std::size_t i = 0; i < it->size(); ++i)
                BuildObject((*it)[i], object->transform(), path, i);
    }
    return object;
}

// Runs one pass over one component with a fresh JsonReader, which is given this object to resolve
// the references it meets.
void DocumentReader::ReadRecord(const Record& _record, bool _references)
{
    JsonReader reader(*_record.fields, file, _record.objectPath, _record.typeName,
                      _references ? JsonReader::Pass::References : JsonReader::Pass::Values, this);
    reader.RequireBoundReferences(TypeRegistry::RequiresBoundReferences(*_record.component));
    // The cast holds because isTransform is set only on the record made from object->transform().
    // The shared transform fields are read before the type's own, the same order DocumentWriter
    // uses.
    if (_record.isTransform)
        TransformFields::Reflect(reader, *static_cast<Transform*>(_record.component));
    _record.component->Reflect(reader);
    reader.Finish();
}

// Walks the path one segment at a time, matching each against the current siblings: "A/B" looks
// for A among the roots, then B among A's children. Returns null with a reason at the first
// segment that has no match.
GameObject* DocumentReader::FindPath(std::string_view _path, std::string& _error) const
{
    if (_path.empty())
    {
        _error = "empty object path";
        return nullptr;
    }
    std::string_view rest = _path;
    const std::vector<GameObject*>* siblings = &roots;
    // Declared outside the loop because siblings points at it in the next round.
    std::vector<GameObject*> children;
    GameObject* current = nullptr;
    while (true)
    {
        std::size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        std::string why;
        current = ObjectPath::Match(segment, *siblings, why);
        if (!current)
        {
            _error = "no object at '" + std::string(_path) + "' (" + why + ")";
            return nullptr;
        }
        if (slash == std::string_view::npos)
            return current;
        rest = rest.substr(slash + 1);
        children = ObjectPath::Children(*current);
        siblings = &children;
    }
}

Object* DocumentReader::External(const nlohmann::json& _value, std::string& _error) const
{
    auto it = _value.find("external");
    // The order matters: the list must exist and the value must be an integer before either get is
    // called. With three externals, 0 to 2 are accepted, while -1 and 3 are errors.
    if (!externals || it == _value.end() || !it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::size_t>() >= externals->size())
    {
        _error = "a reference to something outside the document";
        return nullptr;
    }
    return (*externals)[it->get<std::size_t>()];
}

GameObject* DocumentReader::ResolveObject(const nlohmann::json& _value, std::string& _error)
{
    if (_value.is_string())
        return FindPath(_value.get<std::string>(), _error);
    if (_value.is_object() && _value.contains("external"))
    {
        auto* object = dynamic_cast<GameObject*>(External(_value, _error));
        // External has already explained a bad number; this message is for an entry that was found
        // but is not a GameObject. It is set only if _error came in empty.
        if (!object && _error.empty())
            _error = "the outside reference is not an object";
        return object;
    }
    _error = "expected an object path, found " + _value.dump();
    return nullptr;
}

// Accepts three forms: {"external": n}, a bare path, or an object with a path and an optional type
// name and index. In each form a component is returned only if _accept takes it. A bare path means
// the first acceptable component on that object.
Component* DocumentReader::ResolveComponent(const nlohmann::json& _value,
                                            const std::function<bool(Component*)>& _accept,
                                            std::string& _error)
{
    if (_value.is_object() && _value.contains("external"))
    {
        auto* component = dynamic_cast<Component*>(External(_value, _error));
        if (component && _accept(component))
            return component;
        if (_error.empty())
            _error = "the outside reference is not a component of the field's type";
        return nullptr;
    }
    std::string path;
    std::string typeName;
    int index = 0;
    if (_value.is_string())
        path = _value.get<std::string>();
    else if (_value.is_object())
    {
        for (const auto& [key, item] : _value.items())
            if (key != "object" && key != "component" && key != "index")
            {
                _error = "unknown key '" + key + "' in a component reference";
                return nullptr;
            }
        auto object = _value.find("object");
        auto component = _value.find("component");
        auto at = _value.find("index");
        // The types are checked before the get calls below, which throw on a mismatch.
        if (object == _value.end() || !object->is_string() ||
            (component != _value.end() && !component->is_string()) ||
            (at != _value.end() && (!at->is_number_integer() || at->get<std::int64_t>() < 0)))
        {
            _error =
                "expected {\"object\": path, \"component\": type name, \"index\": n}, found " + _value.dump();
            return nullptr;
        }
        path = object->get<std::string>();
        if (component != _value.end())
            typeName = component->get<std::string>();
        if (at != _value.end())
            index = at->get<int>();
    }
    else
    {
        _error = "expected an object path, found " + _value.dump();
        return nullptr;
    }
    GameObject* object = FindPath(path, _error);
    if (!object)
        return nullptr;
    // "index" picks among the components of the named type, or among those the field takes.
    int seen = 0;
    for (const auto& component : object->components())
    {
        if (component->IsDestroyed())
            continue;
        if (!typeName.empty())
        {
            // seen moves only on components of the named type, because || stops at a mismatch. For
            // index 1 on Button, Image, Button, the first Button raises seen to 1, Image is passed
            // over, and the second Button is taken.
            if (TypeRegistry::TypeNameOf(*component) != typeName || seen++ < index)
                continue;
            if (_accept(component.get()))
                return component.get();
            // The entry was named exactly, so a misfit is an error and the search does not move on
            // to another component.
            _error = "the " + typeName + " on '" + path + "' does not fit the field's type";
            return nullptr;
        }
        // Without a type name, only components the field accepts are counted, so index 1 means the
        // second acceptable one.
        if (_accept(component.get()) && seen++ == index)
            return component.get();
    }
    if (!typeName.empty())
        _error =
            "no " + typeName + (index > 0 ? " [" + std::to_string(index) + "]" : "") + " on '" + path + "'";
    return nullptr;
}

} // namespace engine
