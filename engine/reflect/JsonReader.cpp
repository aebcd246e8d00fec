/*
 * Answers the Field calls of a Reflect method from a parsed JSON tree, with a stack of levels
 * marking the object or array the calls are currently inside. Value methods ask Find for their
 * value, check it and assign only on success, so a rejected value leaves the C++ default and adds
 * an error. Finish must follow Reflect to check the outermost level, while nested structs are
 * checked as they close. Both passes walk the same structs and lists, because references may sit
 * inside them. The reader keeps pointers and views into the JSON, so the document must outlive it
 * unchanged.
 */
#include "engine/reflect/JsonReader.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/ReferenceResolver.h"
#include "engine/reflect/TypeName.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
const char* KindOf(const nlohmann::json& _value)
{
    switch (_value.type())
    {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "a bool";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::number_float:
        return "a fractional number";
    // Signed and unsigned integers are separate types in the library, and both end here.
    default:
        return "a whole number";
    }
}

std::string Shown(const nlohmann::json& _value)
{
    // Long values are cut to keep errors short: a dump of 61 characters becomes its first 57 plus
    // "...", 60 in all.
    std::string text = _value.dump();
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}
} // namespace

JsonReader::JsonReader(const nlohmann::json& _fields, std::string _file, std::string _objectPath,
                       std::string _fieldPrefix, Pass _pass, ReferenceResolver* _resolver)
    : file(std::move(_file)), objectPath(std::move(_objectPath)), fieldPrefix(std::move(_fieldPrefix)),
      pass(_pass), resolver(_resolver)
{
    levels.push_back(Level{&_fields, ""});
    if (Reading() && !_fields.is_object())
    {
        // An empty explicit path makes FieldPath return nothing, so the error names the record by
        // its prefix alone. Reading goes on: Find returns null for each field and the defaults
        // stay.
        explicitPath = "";
        WrongKind(_fields, "an object of fields");
    }
}

JsonReader::~JsonReader() = default;

const nlohmann::json* JsonReader::Find(std::string_view _name)
{
    Level& top = levels.back();
    // The path text is only built when an error needs it.
    lastName = _name;
    // A path left by CheckUnknown belongs to an earlier error; without this reset, later errors
    // would name that field instead of their own.
    explicitPath.reset();
    // List items are picked by the index that Element set, so the empty name they arrive with is
    // not looked up.
    if (top.list)
        return top.index < top.node->size() ? &(*top.node)[top.index] : nullptr;
    if (!top.node->is_object())
        return nullptr;
    auto it = top.node->find(_name);
    if (it == top.node->end())
        return nullptr;
    // Recorded before the caller checks the kind, so a field with a wrong value is not reported a
    // second time as unknown.
    top.used.emplace_back(it.key());
    return &*it;
}

std::string JsonReader::FieldPath() const
{
    if (explicitPath)
        return *explicitPath;
    // Item 2 of a list "wheels" gives "wheels[2]". A struct in that item takes this as its level's
    // path, so its field "radius" gives "wheels[2].radius".
    const Level& top = levels.back();
    if (top.list)
        return top.path + "[" + std::to_string(top.index) + "]";
    return top.path.empty() ? std::string(lastName) : top.path + "." + std::string(lastName);
}

void JsonReader::Error(const std::string& _message)
{
    ++errors;
    std::string field = fieldPrefix;
    std::string fieldPath = FieldPath();
    // The prefix "Button" and the path "wheels[2].radius" join as "Button.wheels[2].radius"; when
    // either half is empty no dot is added.
    if (!fieldPath.empty())
        field = field.empty() ? fieldPath : field + "." + fieldPath;
    DataErrors::Report({file, objectPath, field, _message});
}

void JsonReader::WrongKind(const nlohmann::json& _value, const char* _expected)
{
    Error(std::string("expected ") + _expected + ", found " + KindOf(_value) + " " + Shown(_value));
}

void JsonReader::CheckUnknown(const Level& _level)
{
    if (!_level.node->is_object())
        return;
    for (const auto& [key, value] : _level.node->items())
    {
        bool known = false;
        for (std::string_view used : _level.used)
            known = known || used == key;
        if (!known)
        {
            // This key never went through Find, so lastName cannot name it and the full path is
            // set by hand.
            explicitPath = _level.path.empty() ? key : _level.path + "." + key;
            Error("unknown field");
        }
    }
}

void JsonReader::Report(std::string_view _name, std::string_view _message)
{
    // Reflect runs once per pass, so staying silent in References avoids reporting the same
    // problem twice.
    if (!Reading())
        return;
    lastName = _name;
    explicitPath.reset();
    Error(std::string(_message));
}

void JsonReader::Finish()
{
    // Needs every Field call to have run already: a field not yet visited would count as unknown.
    if (Reading())
        CheckUnknown(levels.front());
}

bool JsonReader::Bool(std::string_view _name, bool& _value)
{
    const nlohmann::json* v = Find(_name);
    // In the References pass this returns false, and the member keeps what the Values pass gave
    // it. The other value methods follow the same rule.
    if (!v || !Reading())
        return false;
    if (!v->is_boolean())
    {
        WrongKind(*v, "true or false");
        return false;
    }
    _value = v->get<bool>();
    return true;
}

bool JsonReader::Integer(std::string_view _name, std::int64_t& _value, std::int64_t _min, std::int64_t _max)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    // Read as integers, never through a double: large tick counts must stay exact.
    if (v->is_number_unsigned())
    {
        // The parser stores non-negative whole numbers as unsigned. Comparing before the cast
        // keeps huge values from wrapping to negative ones: 3000000000 for an int field exceeds
        // 2147483647 and is refused. The lower bound needs no test here because Field passes
        // negative minimums.
        std::uint64_t u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(_max))
        {
            Error("value " + std::to_string(u) + " is out of range (at most " + std::to_string(_max) + ")");
            return false;
        }
        _value = static_cast<std::int64_t>(u);
        return true;
    }
    // Negative numbers arrive here. A value written as 3.0 is stored as a float, so it falls
    // through to the wrong-kind error.
    if (v->is_number_integer())
    {
        std::int64_t i = v->get<std::int64_t>();
        if (i < _min || i > _max)
        {
            Error("value " + std::to_string(i) + " is out of range (" + std::to_string(_min) + " to " +
                  std::to_string(_max) + ")");
            return false;
        }
        _value = i;
        return true;
    }
    WrongKind(*v, "a whole number");
    return false;
}

bool JsonReader::Real(std::string_view _name, double& _value, bool)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    if (!v->is_number())
    {
        WrongKind(*v, "a number");
        return false;
    }
    _value = v->get<double>();
    return true;
}

bool JsonReader::Text(std::string_view _name, std::string& _value)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    if (!v->is_string())
    {
        WrongKind(*v, "a string");
        return false;
    }
    _value = v->get<std::string>();
    return true;
}

bool JsonReader::Floats(std::string_view _name, float* _values, int _count)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    // All items are checked before one is stored, so [1, "x", 3] leaves the old values whole
    // instead of half overwritten. The length must match exactly: [1, 2] is refused where three
    // numbers are expected.
    bool ok = v->is_array() && v->size() == static_cast<std::size_t>(_count);
    for (std::size_t i = 0; ok && i < v->size(); ++i)
        ok = (*v)[i].is_number();
    if (!ok)
    {
        std::string expected = "an array of " + std::to_string(_count) + " numbers";
        WrongKind(*v, expected.c_str());
        return false;
    }
    for (int i = 0; i < _count; ++i)
        _values[i] = (*v)[static_cast<std::size_t>(i)].get<float>();
    return true;
}

bool JsonReader::ColorValue(std::string_view _name, Color& _value)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    if (!v->is_string())
    {
        WrongKind(*v, "a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    std::optional<Color> parsed = Color::TryParseHtml(v->get<std::string>());
    if (!parsed)
    {
        Error("'" + v->get<std::string>() + "' is not a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
        return false;
    }
    _value = *parsed;
    return true;
}

bool JsonReader::Enum(std::string_view _name, std::int64_t& _value, const EnumTable& _table)
{
    const nlohmann::json* v = Find(_name);
    if (!v || !Reading())
        return false;
    std::string names;
    for (const auto& [value, name] : _table.entries)
        names += (names.empty() ? "" : ", ") + std::string(name);
    if (v->is_string())
    {
        // TryParse also takes digits inside a string, so "2" works when the enum names the value
        // 2. On failure it leaves _value alone.
        if (_table.TryParse(v->get<std::string>(), _value))
            return true;
        Error("'" + v->get<std::string>() + "' is not one of " + names);
        return false;
    }
    if (v->is_number_integer())
    {
        std::int64_t number =
            v->is_number_unsigned() && v->get<std::uint64_t>() > INT64_MAX ? -1 : v->get<std::int64_t>();
        if (!_table.NameOf(number).empty())
        {
            _value = number;
            return true;
        }
        Error(std::to_string(number) + " is not a value of the enum (" + names + ")");
        return false;
    }
    WrongKind(*v, "a member name");
    return false;
}

bool JsonReader::BeginStruct(std::string_view _name)
{
    const nlohmann::json* v = Find(_name);
    // Returning false makes Field skip both the nested Reflect and EndStruct, so a level may be
    // pushed only when true is returned.
    if (!v)
        return false;
    if (!v->is_object())
    {
        if (Reading())
            WrongKind(*v, "an object");
        return false;
    }
    // The path must be built now, while lastName or the list index still refers to this struct;
    // the nested fields' Find calls overwrite lastName.
    levels.push_back(Level{v, FieldPath()});
    return true;
}

void JsonReader::EndStruct()
{
    // Check before popping, since the level holds the keys seen so far and the path that errors
    // start with.
    if (Reading())
        CheckUnknown(levels.back());
    levels.pop_back();
}

bool JsonReader::BeginList(std::string_view _name, std::size_t& _count)
{
    const nlohmann::json* v = Find(_name);
    if (!v)
        return false;
    if (!v->is_array())
    {
        if (Reading())
            WrongKind(*v, "an array");
        return false;
    }
    // Field resizes the vector to this count in the Values pass. In References it keeps the items,
    // because clearing them would lose the values already read.
    _count = v->size();
    levels.push_back(Level{v, FieldPath(), true});
    return true;
}

void JsonReader::Element(std::size_t _index)
{
    levels.back().index = _index;
}

void JsonReader::EndList()
{
    levels.pop_back();
}

void JsonReader::ObjectReference(std::string_view _name, GameObject*& _value)
{
    const nlohmann::json* v = Find(_name);
    if (!Reading() && requireBound && (!v || v->is_null()))
        Error("reference left unbound");
    // A missing key leaves the field untouched, while an explicit null further down clears it.
    if (!v)
        return;
    // Only the shape of the reference is checked in this pass; the field itself is left for
    // References to bind.
    if (Reading())
    {
        if (!v->is_null() && !resolver)
            Error("references to objects only work inside scenes and prefabs");
        else if (!v->is_null() && !v->is_string() && !v->is_object())
            WrongKind(*v, "an object path");
        return;
    }
    if (v->is_null() || !resolver)
    {
        _value = nullptr;
        return;
    }
    std::string error;
    GameObject* target = resolver->ResolveObject(*v, error);
    // Other kinds, such as a number, were already reported in the Values pass, so only failed
    // lookups are reported here.
    if (!target && (v->is_string() || v->is_object()))
        Error(error);
    _value = target;
}

void JsonReader::ComponentReference(std::string_view _name, const ComponentSlot& _slot)
{
    const nlohmann::json* v = Find(_name);
    if (!Reading() && requireBound && (!v || v->is_null()))
        Error("reference left unbound");
    if (!v)
        return;
    if (Reading())
    {
        if (!v->is_null() && !resolver)
            Error("references to components only work inside scenes and prefabs");
        else if (!v->is_null() && !v->is_string() && !v->is_object())
            WrongKind(*v, "an object path or {\"object\": path, \"component\": type}");
        return;
    }
    if (v->is_null() || !resolver)
    {
        _slot.set(_slot.field, nullptr);
        return;
    }
    if (!v->is_string() && !v->is_object())
        return;
    std::string error;
    // The callback tests and binds in one step: the slot accepts a component only if it casts to
    // the field's type, and stores it then.
    Component* found = resolver->ResolveComponent(
        *v, [&](Component* _c) { return _slot.set(_slot.field, _c); }, error);
    if (!found)
    {
        // A failed lookup clears the field rather than leaving an old pointer. When the resolver
        // gives no reason, the message reads like: "Canvas/Panel" has no Button.
        _slot.set(_slot.field, nullptr);
        Error(error.empty() ? Shown(*v) + " has no " + ReadableTypeName(*_slot.type) : error);
    }
}

void JsonReader::DataAssetReference(std::string_view _name, const DataAssetSlot& _slot)
{
    const nlohmann::json* v = Find(_name);
    // Assets come from the shared cache and not from the document's objects, so they are bound in
    // the Values pass and need no resolver.
    if (!v || !Reading())
        return;
    if (v->is_null())
    {
        _slot.set(_slot.field, nullptr);
        return;
    }
    if (!v->is_string())
    {
        WrongKind(*v, "a data asset path");
        return;
    }
    std::string path = v->get<std::string>();
    DataAsset* asset = DataAssetCache::Load(path);
    if (!asset)
    {
        Error("no usable data asset at '" + path + "'");
        return;
    }
    // The slot refuses an asset of another type and leaves the field as it was. Applying typeid to
    // the object, not the pointer, gives its actual derived type for the message.
    if (!_slot.set(_slot.field, asset))
        Error("'" + path + "' is a " + ReadableTypeName(typeid(*asset)) + ", not a " +
              ReadableTypeName(*_slot.type));
}

} // namespace engine
