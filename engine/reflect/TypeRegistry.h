#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{

// Type names to factories, for components (transforms included) and data assets. Each class registers
// itself from its own .cpp:
//   static engine::ComponentRegistration<Button> registration("Button");
// A component class (or a base of it) that declares `static constexpr bool referencesRequired = true;`
// has every object and component reference field checked when data is read: one left null is a data
// error (layout holders use this, so a widget the designer forgot to bind fails the data lint).
class TypeRegistry
{
public:
    using ComponentFactory = std::unique_ptr<Component> (*)();
    using ObjectFactory = GameObject* (*)(std::string _name, Transform* _parent);
    using DataAssetFactory = std::unique_ptr<DataAsset> (*)();

    template <class T>
    requires std::derived_from<T, Component>
    static void RegisterComponent(std::string_view _name)
    {
        ObjectFactory withTransform = nullptr;
        if constexpr (std::derived_from<T, Transform>)
            withTransform = [](std::string _n, Transform* _p)
            { return GameObject::CreateWith<T>(std::move(_n), _p); };
        bool referencesRequired = false;
        if constexpr (requires { T::referencesRequired; })
            referencesRequired = T::referencesRequired;
        AddComponentType(
            _name, typeid(T), [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, withTransform,
            referencesRequired);
    }
    template <class T>
    requires std::derived_from<T, DataAsset>
    static void RegisterDataAsset(std::string_view _name)
    {
        AddDataAssetType(_name, typeid(T), [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); });
    }

    // Null for a name nobody registered.
    static std::unique_ptr<Component> CreateComponent(std::string_view _name);
    static std::unique_ptr<DataAsset> CreateDataAsset(std::string_view _name);
    // A new object whose transform is of the named transform type; null when the name is not one.
    static GameObject* CreateObjectWithTransform(std::string_view _transformType, std::string _name,
                                                 Transform* _parent);
    static bool IsTransformType(std::string_view _name);
    static bool RequiresBoundReferences(const Component& _component);

    // The registered name of the object's own class; empty when it was never registered.
    static std::string_view TypeNameOf(const Component& _component);
    static std::string_view TypeNameOf(const DataAsset& _asset);
    static std::string_view ComponentTypeName(const std::type_info& _type);
    static std::string_view DataAssetTypeName(const std::type_info& _type);

    static std::vector<std::string> ComponentTypeNames();
    static std::vector<std::string> DataAssetTypeNames();
    // Names registered twice (by two classes); the first registration is kept.
    static std::vector<std::string> Conflicts();

private:
    static void AddComponentType(std::string_view _name, const std::type_info& _type,
                                 ComponentFactory _factory, ObjectFactory _withTransform,
                                 bool _referencesRequired);
    static void AddDataAssetType(std::string_view _name, const std::type_info& _type,
                                 DataAssetFactory _factory);
};

template <class T> struct ComponentRegistration
{
    explicit ComponentRegistration(std::string_view _name) { TypeRegistry::RegisterComponent<T>(_name); }
};

template <class T> struct DataAssetRegistration
{
    explicit DataAssetRegistration(std::string_view _name) { TypeRegistry::RegisterDataAsset<T>(_name); }
};

} // namespace engine
