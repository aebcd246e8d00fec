/*
 * Keeps one process-wide set of tables that link registered names, C++ types and factory
 * functions. Registration objects fill them through the two Add methods; later calls create
 * instances by name, or go back from an object's runtime type to its name. Components and data
 * assets have separate tables, so one name may serve one of each, but they share a single list of
 * refused names. Entries are never removed.
 */
#include "engine/reflect/TypeRegistry.h"

#include <map>
#include <set>
#include <typeindex>

namespace engine
{

namespace
{

struct Tables
{
    // The transparent std::less<> lets the name maps be searched with a string_view without
    // building a std::string.
    std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> components;
    // A subset of components: a transform type is entered in both maps.
    std::map<std::string, TypeRegistry::ObjectFactory, std::less<>> transforms;
    std::map<std::string, TypeRegistry::DataAssetFactory, std::less<>> dataAssets;
    std::map<std::type_index, std::string> componentNames;
    std::map<std::type_index, std::string> dataAssetNames;
    std::set<std::type_index> referencesRequired;
    std::vector<std::string> conflicts;
};

// Built on first use: registrations run from static objects in other files, in no fixed order.
Tables& Get()
{
    static Tables tables;
    return tables;
}

} // namespace

void TypeRegistry::AddComponentType(std::string_view _name, const std::type_info& _type,
                                    ComponentFactory _factory, ObjectFactory _withTransform,
                                    bool _referencesRequired)
{
    Tables& t = Get();
    // Both directions are checked before anything is stored, so the maps stay one name to one
    // type. A second class under "Button" changes nothing and lists "Button"; the same class again
    // under "Button2" lists "Button2".
    if (t.components.contains(_name) || t.componentNames.contains(std::type_index(_type)))
    {
        t.conflicts.emplace_back(_name);
        return;
    }
    t.components.emplace(std::string(_name), _factory);
    if (_withTransform)
        t.transforms.emplace(std::string(_name), _withTransform);
    t.componentNames.emplace(std::type_index(_type), std::string(_name));
    if (_referencesRequired)
        t.referencesRequired.insert(std::type_index(_type));
}

void TypeRegistry::AddDataAssetType(std::string_view _name, const std::type_info& _type,
                                    DataAssetFactory _factory)
{
    Tables& t = Get();
    if (t.dataAssets.contains(_name) || t.dataAssetNames.contains(std::type_index(_type)))
    {
        t.conflicts.emplace_back(_name);
        return;
    }
    t.dataAssets.emplace(std::string(_name), _factory);
    t.dataAssetNames.emplace(std::type_index(_type), std::string(_name));
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view _name)
{
    Tables& t = Get();
    auto it = t.components.find(_name);
    return it == t.components.end() ? nullptr : it->second();
}

std::unique_ptr<DataAsset> TypeRegistry::CreateDataAsset(std::string_view _name)
{
    Tables& t = Get();
    auto it = t.dataAssets.find(_name);
    return it == t.dataAssets.end() ? nullptr : it->second();
}

GameObject* TypeRegistry::CreateObjectWithTransform(std::string_view _transformType, std::string _name,
                                                    Transform* _parent)
{
    Tables& t = Get();
    auto it = t.transforms.find(_transformType);
    return it == t.transforms.end() ? nullptr : it->second(std::move(_name), _parent);
}

bool TypeRegistry::IsTransformType(std::string_view _name)
{
    return Get().transforms.contains(_name);
}

bool TypeRegistry::RequiresBoundReferences(const Component& _component)
{
    // typeid on a reference to a polymorphic object gives its runtime class, so the lookup is
    // exact: a subclass counts only through its own registration.
    return Get().referencesRequired.contains(std::type_index(typeid(_component)));
}

std::string_view TypeRegistry::TypeNameOf(const Component& _component)
{
    return ComponentTypeName(typeid(_component));
}

std::string_view TypeRegistry::ComponentTypeName(const std::type_info& _type)
{
    Tables& t = Get();
    auto it = t.componentNames.find(std::type_index(_type));
    // The view points into the string held by the map; map nodes do not move and entries are not
    // erased, so it stays valid after later registrations.
    return it == t.componentNames.end() ? std::string_view{} : std::string_view(it->second);
}

std::string_view TypeRegistry::TypeNameOf(const DataAsset& _asset)
{
    return DataAssetTypeName(typeid(_asset));
}

std::string_view TypeRegistry::DataAssetTypeName(const std::type_info& _type)
{
    Tables& t = Get();
    auto it = t.dataAssetNames.find(std::type_index(_type));
    return it == t.dataAssetNames.end() ? std::string_view{} : std::string_view(it->second);
}

std::vector<std::string> TypeRegistry::ComponentTypeNames()
{
    std::vector<std::string> out;
    // Map order makes the list sorted by name, whatever order the registrations ran in.
    for (const auto& [name, factory] : Get().components)
        out.push_back(name);
    return out;
}

std::vector<std::string> TypeRegistry::DataAssetTypeNames()
{
    std::vector<std::string> out;
    for (const auto& [name, factory] : Get().dataAssets)
        out.push_back(name);
    return out;
}

std::vector<std::string> TypeRegistry::Conflicts()
{
    return Get().conflicts;
}

// The core transform cannot register itself (the core knows nothing of the registry).
static ComponentRegistration<Transform> transformRegistration("Transform");

} // namespace engine
