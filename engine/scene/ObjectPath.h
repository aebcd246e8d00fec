#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

// References inside a document name objects by their path of names from a root: "Canvas/Panel/Play".
// Where siblings share a name, "Row[1]" picks the second of them (counted from 0).
class ObjectPath
{
public:
    // The segment that names _object among _siblings.
    static std::string SegmentFor(const GameObject& _object, const std::vector<GameObject*>& _siblings);
    // The object that _segment names among _siblings; null, with _error set, when none or several do.
    static GameObject* Match(std::string_view _segment, const std::vector<GameObject*>& _siblings,
                             std::string& _error);
    static std::vector<GameObject*> Children(const GameObject& _object);
};

} // namespace engine
