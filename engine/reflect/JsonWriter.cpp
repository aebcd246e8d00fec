/*
 * Builds a JSON tree from Field calls, using a stack of pointers whose top is the object or array
 * being filled. Each write asks Slot for a place in that container and assigns to it; BeginStruct
 * and BeginList push the new place, and the matching End call pops it. The Begin methods return
 * true, so Field enters every struct and list. References to objects and components are spelled by
 * the namer, or become null when there is nothing to name.
 */
#include "engine/reflect/JsonWriter.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/ReferenceNamer.h"

namespace engine
{
namespace
{
// The shortest text that reads back as the same float, as a double: 0.1f is written 0.1, not
// 0.10000000149011612.
double ShortestFloat(double _value)
{
    char buffer[32];
    // Narrowing to float comes first because to_chars picks the shortest digits for the type it is
    // given; the widened double would print in its long form.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(_value));
    if (ec != std::errc{})
        return _value;
    double out = _value;
    std::from_chars(buffer, end, out);
    return out;
}
} // namespace

JsonWriter::JsonWriter(nlohmann::json& _out, ReferenceNamer* _namer) : namer(_namer)
{
    // An object passed in keeps its existing keys, and fields are added or overwritten; anything
    // else is replaced by an empty object.
    if (!_out.is_object())
        _out = nlohmann::json::object();
    stack.push_back(&_out);
}

JsonWriter::~JsonWriter() = default;

nlohmann::json& JsonWriter::Slot(std::string_view _name)
{
    nlohmann::json& top = *stack.back();
    if (top.is_array())
    {
        // Each call appends an item, so Slot must run exactly once per element. Appending may move
        // earlier items, but a nested level is popped before its parent array grows, so the
        // pointers on the stack stay valid.
        top.push_back(nullptr);
        return top.back();
    }
    return top[std::string(_name)];
}

bool JsonWriter::Bool(std::string_view _name, bool& _value)
{
    Slot(_name) = _value;
    return true;
}

bool JsonWriter::Integer(std::string_view _name, std::int64_t& _value, std::int64_t, std::int64_t)
{
    Slot(_name) = _value;
    return true;
}

bool JsonWriter::Real(std::string_view _name, double& _value, bool _single)
{
    Slot(_name) = _single ? ShortestFloat(_value) : _value;
    return true;
}

bool JsonWriter::Text(std::string_view _name, std::string& _value)
{
    Slot(_name) = _value;
    return true;
}

bool JsonWriter::Floats(std::string_view _name, float* _values, int _count)
{
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < _count; ++i)
        array.push_back(ShortestFloat(_values[i]));
    Slot(_name) = std::move(array);
    return true;
}

bool JsonWriter::ColorValue(std::string_view _name, Color& _value)
{
    Slot(_name) = "#" + _value.ToHtmlRGBA();
    return true;
}

bool JsonWriter::Enum(std::string_view _name, std::int64_t& _value, const EnumTable& _table)
{
    std::string_view name = _table.NameOf(_value);
    // A value the enum does not name is kept as its number rather than lost.
    if (name.empty())
        Slot(_name) = _value;
    else
        Slot(_name) = std::string(name);
    return true;
}

bool JsonWriter::BeginStruct(std::string_view _name)
{
    nlohmann::json& slot = Slot(_name);
    slot = nlohmann::json::object();
    stack.push_back(&slot);
    return true;
}

void JsonWriter::EndStruct()
{
    stack.pop_back();
}

bool JsonWriter::BeginList(std::string_view _name, std::size_t&)
{
    nlohmann::json& slot = Slot(_name);
    slot = nlohmann::json::array();
    stack.push_back(&slot);
    return true;
}

// The index is not needed, as Slot appends items in the order they are visited.
void JsonWriter::Element(std::size_t) {}

void JsonWriter::EndList()
{
    stack.pop_back();
}

void JsonWriter::ObjectReference(std::string_view _name, GameObject*& _value)
{
    nlohmann::json& slot = Slot(_name);
    // Null is stored first so the field exists even with no target; in a list, leaving the item
    // out would shift the ones after it.
    slot = nullptr;
    if (_value && namer && !_value->IsDestroyed())
        namer->NameObject(*_value, slot);
}

void JsonWriter::ComponentReference(std::string_view _name, const ComponentSlot& _slot)
{
    nlohmann::json& slot = Slot(_name);
    slot = nullptr;
    Component* target = _slot.get(_slot.field);
    if (target && namer && !target->IsDestroyed())
        namer->NameComponent(*target, slot);
}

void JsonWriter::DataAssetReference(std::string_view _name, const DataAssetSlot& _slot)
{
    nlohmann::json& slot = Slot(_name);
    DataAsset* asset = _slot.get(_slot.field);
    // An asset with no path has nothing a reader could load it by, so it is written as null.
    if (asset && !asset->path.empty())
        slot = asset->path;
    else
        slot = nullptr;
}

} // namespace engine
