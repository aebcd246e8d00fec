#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

namespace engine
{

class GameObject;
class Fields;

// A plain struct nested inside a component or a data asset lists its fields the same way.
template <class T>
concept Reflectable = std::is_class_v<T> && requires(T& _t, Fields& _f)
{
    _t.Reflect(_f);
};

// Type-erased access to a `T*` field that points at a component of the same document.
struct ComponentSlot
{
    void* field;
    const std::type_info* type;
    Component* (*get)(const void* _field);
    // False (and the field untouched) when the component is not a T.
    bool (*set)(void* _field, Component* _value);
};

// Type-erased access to a `T*` field that points at a shared data asset.
struct DataAssetSlot
{
    void* field;
    const std::type_info* type;
    DataAsset* (*get)(const void* _field);
    bool (*set)(void* _field, DataAsset* _value);
};

// The visitor behind every Reflect method. The same list of Field calls reads a record from data
// (IsReading) and writes it back, so nothing is saved that is not restored.
//   void Reflect(Fields& _f) override { _f.Field("speed", speed); _f.Field("tier", tier); }
// Reading: a field missing from the data keeps its C++ default; a field in the data that no Field call
// names, or a value of the wrong kind, is reported to DataErrors with the file, object path and field.
class Fields
{
public:
    virtual ~Fields() = default;
    virtual bool IsReading() const = 0;

    void Field(std::string_view _name, bool& _value) { Bool(_name, _value); }
    void Field(std::string_view _name, int& _value)
    {
        std::int64_t wide = _value;
        if (Integer(_name, wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            _value = static_cast<int>(wide);
    }
    // 64-bit values are read as integers, never through a double, so large tick counts stay exact.
    void Field(std::string_view _name, std::int64_t& _value)
    {
        Integer(_name, _value, std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::int64_t>::max());
    }
    void Field(std::string_view _name, float& _value)
    {
        double wide = _value;
        if (Real(_name, wide, true))
            _value = static_cast<float>(wide);
    }
    void Field(std::string_view _name, double& _value) { Real(_name, _value, false); }
    void Field(std::string_view _name, std::string& _value) { Text(_name, _value); }
    // Data: [x, y]
    void Field(std::string_view _name, Vector2& _value) { Floats(_name, &_value.x, 2); }
    // Data: [x, y, z]
    void Field(std::string_view _name, Vector3& _value) { Floats(_name, &_value.x, 3); }
    // Data: Euler angles in degrees, [x, y, z].
    void Field(std::string_view _name, Quaternion& _value)
    {
        Vector3 euler = _value.eulerAngles();
        if (Floats(_name, &euler.x, 3) && IsReading())
            _value = Quaternion::Euler(euler);
    }
    // Data: "#RRGGBBAA" or "#RRGGBB".
    void Field(std::string_view _name, Color& _value) { ColorValue(_name, _value); }
    // Data: the member name ("Tier2"); a number that is a defined value is accepted on read.
    template <NamedEnum E> void Field(std::string_view _name, E& _value)
    {
        std::int64_t wide = static_cast<std::int64_t>(_value);
        if (Enum(_name, wide, EnumTableOf<E>()))
            _value = static_cast<E>(wide);
    }
    // Data: an object of the struct's own fields.
    template <Reflectable T> void Field(std::string_view _name, T& _value)
    {
        if (BeginStruct(_name))
        {
            _value.Reflect(*this);
            EndStruct();
        }
    }
    // Data: the path of an object of the same document from its root ("Canvas/Panel/PlayButton"), or null.
    void Field(std::string_view _name, GameObject*& _value) { ObjectReference(_name, _value); }
    // Data: {"object": "Canvas/Panel/PlayButton", "component": "Button"}, or null.
    template <class T>
    requires std::derived_from<T, Component>
    void Field(std::string_view _name, T*& _value)
    {
        ComponentSlot slot{&_value, &typeid(T),
                           [](const void* _f) -> Component* { return *static_cast<T* const*>(_f); },
                           [](void* _f, Component* _c)
                           {
                               T* typed = dynamic_cast<T*>(_c);
                               if (_c && !typed)
                                   return false;
                               *static_cast<T**>(_f) = typed;
                               return true;
                           }};
        ComponentReference(_name, slot);
    }
    // Data: the asset's file under data/ ("Resources/Cars/Apex500.asset.json") or its resource path
    // ("Cars/Apex500"), or null. Loaded through the shared cache, so every reference to one file gets the
    // same object.
    template <class T>
    requires std::derived_from<T, DataAsset>
    void Field(std::string_view _name, T*& _value)
    {
        DataAssetSlot slot{&_value, &typeid(T),
                           [](const void* _f) -> DataAsset* { return *static_cast<T* const*>(_f); },
                           [](void* _f, DataAsset* _a)
                           {
                               T* typed = dynamic_cast<T*>(_a);
                               if (_a && !typed)
                                   return false;
                               *static_cast<T**>(_f) = typed;
                               return true;
                           }};
        DataAssetReference(_name, slot);
    }
    // Data: an array. Reading replaces the whole list.
    template <class T> void Field(std::string_view _name, std::vector<T>& _value)
    {
        std::size_t count = _value.size();
        if (!BeginList(_name, count))
            return;
        if (IsReading() && (_value.size() != count || !KeepsListItems()))
        {
            _value.clear();
            _value.resize(count);
        }
        for (std::size_t i = 0; i < count && i < _value.size(); ++i)
        {
            Element(i);
            if constexpr (std::is_same_v<T, bool>)
            {
                bool item = _value[i];
                Field({}, item);
                _value[i] = item;
            }
            else
            {
                Field({}, _value[i]);
            }
        }
        EndList();
    }

    // Lets a Reflect method report a value it read but cannot use; a reader reports it with the file,
    // object and field, a writer ignores it.
    virtual void Report(std::string_view _name, std::string_view _message) { (void)_name, (void)_message; }

protected:
    // Each returns true when it read a value into the field (reading) or wrote it (writing).
    virtual bool Bool(std::string_view _name, bool& _value) = 0;
    virtual bool Integer(std::string_view _name, std::int64_t& _value, std::int64_t _min,
                         std::int64_t _max) = 0;
    virtual bool Real(std::string_view _name, double& _value, bool _single) = 0;
    virtual bool Text(std::string_view _name, std::string& _value) = 0;
    virtual bool Floats(std::string_view _name, float* _values, int _count) = 0;
    virtual bool ColorValue(std::string_view _name, Color& _value) = 0;
    virtual bool Enum(std::string_view _name, std::int64_t& _value, const EnumTable& _table) = 0;
    virtual bool BeginStruct(std::string_view _name) = 0;
    virtual void EndStruct() = 0;
    // Reading sets _count to the number of items in the data.
    virtual bool BeginList(std::string_view _name, std::size_t& _count) = 0;
    // Called before the item at _index; the item's Field call then has an empty name.
    virtual void Element(std::size_t _index) = 0;
    virtual void EndList() = 0;
    virtual void ObjectReference(std::string_view _name, GameObject*& _value) = 0;
    virtual void ComponentReference(std::string_view _name, const ComponentSlot& _slot) = 0;
    virtual void DataAssetReference(std::string_view _name, const DataAssetSlot& _slot) = 0;
    // A second reading pass that only binds references keeps the items the first pass read.
    virtual bool KeepsListItems() const { return false; }
};

} // namespace engine
