/*
 * Writes and resolves one segment of a document path at a time, within one list of siblings.
 * SegmentFor produces a segment and Match reads it back. Both count equal names in list order, so
 * the siblings must come in the same order on both sides.
 */
#include "engine/scene/ObjectPath.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace engine
{

std::string ObjectPath::SegmentFor(const GameObject& _object, const std::vector<GameObject*>& _siblings)
{
    int index = -1;
    int sameName = 0;
    for (GameObject* sibling : _siblings)
    {
        if (sibling->name != _object.name)
            continue;
        if (sibling == &_object)
            index = sameName;
        ++sameName;
    }
    // With siblings Row, Panel, Row the last one gets index 1 and becomes "Row[1]". A name used
    // once stays bare, and so does that of an object not in the list.
    if (sameName <= 1 || index < 0)
        return _object.name;
    return _object.name + "[" + std::to_string(index) + "]";
}

GameObject* ObjectPath::Match(std::string_view _segment, const std::vector<GameObject*>& _siblings,
                              std::string& _error)
{
    GameObject* found = nullptr;
    int count = 0;
    for (GameObject* sibling : _siblings)
        if (sibling->name == _segment)
        {
            found = found ? found : sibling;
            ++count;
        }
    // The whole segment is tried as a name first, so an object literally called "Row[1]" wins over
    // the index form.
    if (count == 1)
        return found;
    if (count > 1)
    {
        _error = "'" + std::string(_segment) + "' names " + std::to_string(count) + " objects; write '" +
                 std::string(_segment) + "[0]' and so on";
        return nullptr;
    }
    // "Name[k]": the k-th of the siblings called Name.
    std::size_t open = _segment.rfind('[');
    if (open != std::string_view::npos && _segment.back() == ']')
    {
        std::string_view base = _segment.substr(0, open);
        std::string_view digits = _segment.substr(open + 1, _segment.size() - open - 2);
        int wanted = -1;
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wanted);
        // The digits must be consumed to the end: "Row[]", "Row[1x]" and "Row[-1]" all fall
        // through to the error.
        if (!digits.empty() && ec == std::errc{} && ptr == digits.data() + digits.size() && wanted >= 0)
        {
            int seen = 0;
            for (GameObject* sibling : _siblings)
                if (sibling->name == base && seen++ == wanted)
                    return sibling;
        }
    }
    _error = "no object '" + std::string(_segment) + "'";
    return nullptr;
}

std::vector<GameObject*> ObjectPath::Children(const GameObject& _object)
{
    std::vector<GameObject*> out;
    for (Transform* child : _object.transform()->children())
        out.push_back(child->gameObject());
    return out;
}

} // namespace engine
