#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

class GameObject;
class Transform;

// A loaded document (a prefab or a scene): the parsed data, built into live objects on demand. Each
// Instantiate builds a fresh deep copy, and references inside the document point into that copy.
//   {"objects": [{"name": "Panel", "active": true,
//                 "transform": {"type": "RectTransform", "fields": {...}},
//                 "components": [{"type": "Button", "fields": {...}}],
//                 "children": [...]}]}
class Prefab
{
public:
    ~Prefab();

    // Null (reported to DataErrors) when the file is missing or not a document. A ".prefab.json" file
    // must have exactly one root object. A file read before is parsed again only once it has changed on
    // disk; documents share the parsed data.
    static std::unique_ptr<Prefab> Load(std::string_view _dataPath);
    static std::unique_ptr<Prefab> FromJson(const nlohmann::json& _document, std::string _file);
    // A document of live objects, as if they had been read from a file.
    static std::unique_ptr<Prefab> FromObjects(const std::vector<GameObject*>& _roots, std::string _file);

    // A copy of the first root (under _parent when given, keeping the data's local placement).
    GameObject* Instantiate(Transform* _parent = nullptr) const;
    // Copies of every root, in document order.
    std::vector<GameObject*> InstantiateAll(Transform* _parent = nullptr) const;

    // A copy of a live object and its children. References between the copied objects point into the
    // copy; references to anything else keep their target.
    static GameObject* Clone(GameObject* _original, Transform* _parent = nullptr);

    const std::string& file() const { return path; }
    // The file name without folders and extensions.
    std::string name() const;
    const nlohmann::json& document() const { return *data; }
    std::size_t rootCount() const;

private:
    Prefab(std::shared_ptr<const nlohmann::json> _data, std::string _file);

    std::shared_ptr<const nlohmann::json> data;
    std::string path;
    // Problems are reported for the first copy only, not again for every later one.
    mutable bool reported = false;
};

} // namespace engine
