#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{

// How a surface is drawn: a main colour, a texture name, named float / colour / int properties and
// shader keywords. A data asset ({"type": "Material", "fields": {...}}, usually "*.material.json");
// renderers hold their own instances made with Clone, so changing one car's paint leaves the asset alone.
class Material : public DataAsset
{
public:
    struct FloatProperty
    {
        std::string name;
        float value = 0.0f;
        void Reflect(Fields& _fields);
    };
    struct ColorProperty
    {
        std::string name;
        Color value = Color::white();
        void Reflect(Fields& _fields);
    };
    struct IntProperty
    {
        std::string name;
        int value = 0;
        void Reflect(Fields& _fields);
    };

    Color color = Color::white();
    std::string texture;
    std::vector<FloatProperty> floats;
    std::vector<ColorProperty> colors;
    std::vector<IntProperty> ints;
    std::vector<std::string> keywords;

    void Reflect(Fields& _fields) override;

    // A copy of its own, named "<name> (Instance)", that belongs to no file.
    std::unique_ptr<Material> Clone() const;

    // Property names map to ids once, so per-frame code need not compare strings.
    static int PropertyToID(std::string_view _name);
    static std::string PropertyName(int _id);

    // "_Color" is the main colour.
    bool HasProperty(std::string_view _name) const;
    float GetFloat(std::string_view _name) const;
    void SetFloat(std::string_view _name, float _value);
    Color GetColor(std::string_view _name) const;
    void SetColor(std::string_view _name, Color _value);
    int GetInt(std::string_view _name) const;
    void SetInt(std::string_view _name, int _value);
    float GetFloat(int _id) const { return GetFloat(PropertyName(_id)); }
    void SetFloat(int _id, float _value) { SetFloat(PropertyName(_id), _value); }
    Color GetColor(int _id) const { return GetColor(PropertyName(_id)); }
    void SetColor(int _id, Color _value) { SetColor(PropertyName(_id), _value); }
    int GetInt(int _id) const { return GetInt(PropertyName(_id)); }
    void SetInt(int _id, int _value) { SetInt(PropertyName(_id), _value); }

    void EnableKeyword(std::string_view _keyword);
    void DisableKeyword(std::string_view _keyword);
    bool IsKeywordEnabled(std::string_view _keyword) const;
};

} // namespace engine
