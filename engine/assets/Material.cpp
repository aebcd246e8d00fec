/*
 * Stores a material's named properties in plain lists and looks them up by name. Getters fall back
 * to a default when a name is absent, and setters add the entry instead. The name "_Color"
 * bypasses the lists and goes to the main colour field. Ids come from a table shared by all
 * materials; the id overloads turn an id back into its name and then do the same lookup.
 */
#include "engine/assets/Material.h"

#include <algorithm>
#include <map>

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
constexpr std::string_view MainColor = "_Color";

struct PropertyIds
{
    // The two members mirror each other: names[id] is the text whose entry in the map is id.
    // Entries are not removed, so an id stays valid for the rest of the run.
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyIds& Ids()
{
    static PropertyIds ids;
    return ids;
}

// Works for const and mutable lists alike and returns the first match or null. The pointer goes
// into the vector, so adding a property can invalidate it.
template <class List> auto* FindProperty(List& _list, std::string_view _name)
{
    auto it = std::find_if(_list.begin(), _list.end(), [&](const auto& _p) { return _p.name == _name; });
    return it == _list.end() ? nullptr : &*it;
}

DataAssetRegistration<Material> registration("Material");
} // namespace

void Material::FloatProperty::Reflect(Fields& _fields)
{
    _fields.Field("name", name);
    _fields.Field("value", value);
}

void Material::ColorProperty::Reflect(Fields& _fields)
{
    _fields.Field("name", name);
    _fields.Field("value", value);
}

void Material::IntProperty::Reflect(Fields& _fields)
{
    _fields.Field("name", name);
    _fields.Field("value", value);
}

void Material::Reflect(Fields& _fields)
{
    _fields.Field("color", color);
    _fields.Field("texture", texture);
    _fields.Field("floats", floats);
    _fields.Field("colors", colors);
    _fields.Field("ints", ints);
    _fields.Field("keywords", keywords);
}

std::unique_ptr<Material> Material::Clone() const
{
    // Copies the property lists by value, so changes to the clone do not reach this material.
    auto copy = std::make_unique<Material>(*this);
    copy->name = name + " (Instance)";
    copy->path.clear();
    return copy;
}

int Material::PropertyToID(std::string_view _name)
{
    PropertyIds& ids = Ids();
    if (auto it = ids.ids.find(_name); it != ids.ids.end())
        return it->second;
    // The next id is the current size of the list: the first name gets 0, the second 1, and asking
    // for the first again still gives 0.
    int id = static_cast<int>(ids.names.size());
    ids.names.emplace_back(_name);
    ids.ids.emplace(std::string(_name), id);
    return id;
}

std::string Material::PropertyName(int _id)
{
    const PropertyIds& ids = Ids();
    // An id that was not handed out, such as -1, gives an empty name instead of reading outside
    // the list.
    return _id >= 0 && _id < static_cast<int>(ids.names.size()) ? ids.names[_id] : std::string();
}

bool Material::HasProperty(std::string_view _name) const
{
    // The main colour counts as present in every material; keywords and the texture are not looked
    // at.
    return _name == MainColor || FindProperty(floats, _name) || FindProperty(colors, _name) ||
           FindProperty(ints, _name);
}

float Material::GetFloat(std::string_view _name) const
{
    const FloatProperty* p = FindProperty(floats, _name);
    return p ? p->value : 0.0f;
}

void Material::SetFloat(std::string_view _name, float _value)
{
    if (FloatProperty* p = FindProperty(floats, _name))
        p->value = _value;
    else
        floats.push_back({std::string(_name), _value});
}

Color Material::GetColor(std::string_view _name) const
{
    // Tested first, so an entry called "_Color" in the colours list is not reached through here.
    if (_name == MainColor)
        return color;
    const ColorProperty* p = FindProperty(colors, _name);
    return p ? p->value : Color::black();
}

void Material::SetColor(std::string_view _name, Color _value)
{
    if (_name == MainColor)
        color = _value;
    else if (ColorProperty* p = FindProperty(colors, _name))
        p->value = _value;
    else
        colors.push_back({std::string(_name), _value});
}

int Material::GetInt(std::string_view _name) const
{
    const IntProperty* p = FindProperty(ints, _name);
    return p ? p->value : 0;
}

void Material::SetInt(std::string_view _name, int _value)
{
    if (IntProperty* p = FindProperty(ints, _name))
        p->value = _value;
    else
        ints.push_back({std::string(_name), _value});
}

void Material::EnableKeyword(std::string_view _keyword)
{
    if (!IsKeywordEnabled(_keyword))
        keywords.emplace_back(_keyword);
}

void Material::DisableKeyword(std::string_view _keyword)
{
    // Removes every equal entry, which also covers duplicates that came in through the data, and
    // does nothing when the keyword is absent.
    std::erase(keywords, _keyword);
}

bool Material::IsKeywordEnabled(std::string_view _keyword) const
{
    return std::find(keywords.begin(), keywords.end(), _keyword) != keywords.end();
}

} // namespace engine
