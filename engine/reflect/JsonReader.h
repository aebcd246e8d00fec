#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/Fields.h"

namespace engine
{

class ReferenceResolver;

// Reads one record's fields from a JSON object. A document is read in two passes: Values reads
// everything but references to objects and components (and reports unknown fields and wrong kinds);
// References runs after every object of the document exists and binds only those.
class JsonReader : public Fields
{
public:
    enum class Pass
    {
        Values,
        References
    };

    // _file, _objectPath and _fieldPrefix ("Button") only name the place in error reports. Without a
    // resolver (data assets) object and component references are errors.
    JsonReader(const nlohmann::json& _fields, std::string _file, std::string _objectPath,
               std::string _fieldPrefix, Pass _pass, ReferenceResolver* _resolver);
    ~JsonReader() override;

    bool IsReading() const override { return true; }
    // Reports the fields of the outermost object that no Field call named.
    void Finish();
    int errorCount() const { return errors; }
    void Report(std::string_view _name, std::string_view _message) override;
    // In the References pass, every object or component reference that ends up null is an error.
    void RequireBoundReferences(bool _required) { requireBound = _required; }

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
    bool KeepsListItems() const override { return pass == Pass::References; }

private:
    struct Level
    {
        Level(const nlohmann::json* _node, std::string _path, bool _list = false)
            : node(_node), path(std::move(_path)), list(_list)
        {
        }
        const nlohmann::json* node;
        std::string path;
        bool list = false;
        std::size_t index = 0;
        // Keys of node named so far (views of the document's own keys).
        std::vector<std::string_view> used;
    };

    // The value for a field (or the current list item), or null when the data has none.
    const nlohmann::json* Find(std::string_view _name);
    void Error(const std::string& _message);
    void WrongKind(const nlohmann::json& _value, const char* _expected);
    void CheckUnknown(const Level& _level);
    bool Reading() const { return pass == Pass::Values; }

    std::string file;
    std::string objectPath;
    std::string fieldPrefix;
    Pass pass;
    ReferenceResolver* resolver;
    std::vector<Level> levels;
    // The path of the field Find last looked at, for error reports.
    std::string FieldPath() const;
    std::string_view lastName;
    std::optional<std::string> explicitPath;
    int errors = 0;
    bool requireBound = false;
};

} // namespace engine
