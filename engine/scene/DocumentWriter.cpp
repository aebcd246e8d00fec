/*
 * Saves a set of objects and their descendants as a document that DocumentReader can build again.
 * Write records the roots, then WriteObject recurses through the hierarchy and runs each
 * component's Reflect against a JsonWriter. That writer is given this object as its namer, so
 * NameObject and NameComponent write a path for what lies under the roots and pass the rest to
 * External. The roots must therefore be known before the first object is written.
 */
#include "engine/scene/DocumentWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/JsonWriter.h"
#include "engine/reflect/TypeName.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/TransformFields.h"

namespace engine
{

DocumentWriter::DocumentWriter(bool _keepExternal) : keepExternal(_keepExternal) {}
DocumentWriter::~DocumentWriter() = default;

void DocumentWriter::Write(const std::vector<GameObject*>& _roots, nlohmann::json& _out)
{
    roots = _roots;
    rootSet = {_roots.begin(), _roots.end()};
    // Numbering of outside objects starts again at 0 for each document.
    outside.clear();
    _out = nlohmann::json::object();
    nlohmann::json& objects = _out["objects"] = nlohmann::json::array();
    for (GameObject* root : roots)
    {
        objects.push_back(nlohmann::json::object());
        WriteObject(*root, objects.back());
    }
}

void DocumentWriter::WriteObject(GameObject& _object, nlohmann::json& _out)
{
    _out["name"] = _object.name;
    if (!_object.activeSelf())
        _out["active"] = false;
    if (_object.layer != 0)
        _out["layer"] = _object.layer;
    if (!_object.tag.empty())
        _out["tag"] = _object.tag;

    Transform& transform = *_object.transform();
    nlohmann::json& transformOut = _out["transform"];
    transformOut["type"] = std::string(TypeRegistry::TypeNameOf(transform));
    {
        JsonWriter writer(transformOut["fields"], this);
        TransformFields::Reflect(writer, transform);
        transform.Reflect(writer);
    }

    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : _object.components())
    {
        // The transform has its own entry above, and the reader rejects a transform type listed in
        // "components".
        if (component.get() == &transform || component->IsDestroyed())
            continue;
        std::string_view typeName = TypeRegistry::TypeNameOf(*component);
        if (typeName.empty())
        {
            Debug::LogWarning("'" + _object.Path() + "': a " + ReadableTypeName(typeid(*component)) +
                              " is not a registered type, so it is left out of the copy");
            continue;
        }
        nlohmann::json entry = nlohmann::json::object();
        entry["type"] = std::string(typeName);
        JsonWriter writer(entry["fields"], this);
        component->Reflect(writer);
        components.push_back(std::move(entry));
    }
    if (!components.empty())
        _out["components"] = std::move(components);

    if (transform.childCount() > 0)
    {
        nlohmann::json& children = _out["children"] = nlohmann::json::array();
        for (Transform* child : transform.children())
        {
            children.push_back(nlohmann::json::object());
            WriteObject(*child->gameObject(), children.back());
        }
    }
}

// Climbs from the object to the nearest root, then writes the chain top down: for C under B under
// root A, chain holds C, B and the path runs A, B, C. Returns false when the climb meets no root.
bool DocumentWriter::PathOf(const GameObject& _object, std::string& _path) const
{
    std::vector<const GameObject*> chain;
    const GameObject* current = &_object;
    while (current && !rootSet.contains(current))
    {
        chain.push_back(current);
        current = current->parentObject();
    }
    if (!current)
        return false;
    _path = ObjectPath::SegmentFor(*current, roots);
    // Each segment is made against the object's actual siblings, since FindPath matches it against
    // the same set. parentObject is not null here, because the climb went through it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        _path += "/" + ObjectPath::SegmentFor(**it, ObjectPath::Children(*(*it)->parentObject()));
    return true;
}

void DocumentWriter::External(Object& _object, nlohmann::json& _out)
{
    if (!keepExternal)
    {
        _out = nullptr;
        return;
    }
    // An object already listed keeps its number, so several references to it agree.
    for (std::size_t i = 0; i < outside.size(); ++i)
        if (outside[i] == &_object)
        {
            _out = {{"external", i}};
            return;
        }
    outside.push_back(&_object);
    _out = {{"external", outside.size() - 1}};
}

void DocumentWriter::NameObject(GameObject& _object, nlohmann::json& _out)
{
    std::string path;
    if (PathOf(_object, path))
        _out = path;
    else
        External(_object, _out);
}

void DocumentWriter::NameComponent(Component& _component, nlohmann::json& _out)
{
    std::string path;
    std::string_view typeName = TypeRegistry::TypeNameOf(_component);
    // An unregistered type has no name to be found by, so it is treated like a component outside
    // the roots.
    if (!_component.gameObject() || !PathOf(*_component.gameObject(), path) || typeName.empty())
        return External(_component, _out);
    // Counts earlier live components of the same type, the way ResolveComponent does: the second
    // Button gets index 1. The first gets no "index" key, which reads back as 0.
    int index = 0;
    for (const auto& other : _component.gameObject()->components())
    {
        if (other.get() == &_component)
            break;
        if (!other->IsDestroyed() && TypeRegistry::TypeNameOf(*other) == typeName)
            ++index;
    }
    _out = {{"object", path}, {"component", std::string(typeName)}};
    if (index > 0)
        _out["index"] = index;
}

} // namespace engine
