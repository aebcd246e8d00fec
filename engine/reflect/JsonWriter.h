#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Fields.h"

namespace engine
{

class ReferenceNamer;

// Writes one record's fields into a JSON object, in the same form JsonReader reads.
class JsonWriter : public Fields
{
public:
    // Without a namer, references to objects and components are written as null.
    JsonWriter(nlohmann::json& _out, ReferenceNamer* _namer);
    ~JsonWriter() override;

    bool IsReading() const override { return false; }

protected:
    bool Bool(std::string_view _name, bool& _value) override;
    bool Integer(std::string_view _name, std::int64_t& _value, std::int64_t _min, std::int64_t _max) override;
    bool Real(std::string_view _name, double& _value, bool _single) override;
    bool Text(std::string_view _name, std::string& _value) override;
    bool Floats(std::string_view _name, float* _values, int _count) override;
    bool ColorValue(std::string_view _name, Color& _value) override;
    bool Enum(std::string_view _name, std::int64_t& _value, const EnumTable& _table) override;
    bool BeginStruct(std::string_view _name) override;
    void EndStruct() override;
    bool BeginList(std::string_view _name, std::size_t& _count) override;
    void Element(std::size_t _index) override;
    void EndList() override;
    void ObjectReference(std::string_view _name, GameObject*& _value) override;
    void ComponentReference(std::string_view _name, const ComponentSlot& _slot) override;
    void DataAssetReference(std::string_view _name, const DataAssetSlot& _slot) override;

private:
    // Where a field named _name goes in the object or list being written.
    nlohmann::json& Slot(std::string_view _name);

    std::vector<nlohmann::json*> stack;
    ReferenceNamer* namer;
};

} // namespace engine
