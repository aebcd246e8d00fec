#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TextFormat.h"
#include "engine/reflect/EnumNames.h"

// Text forms of list elements: enums by member name, bools "True" / "False", numbers invariant.
class QMSaveSerialization
{
public:
    static constexpr char DefaultDelimiter = ',';

    QMSaveSerialization() = delete;

    template <class T> static std::string ToText(const T& _value)
    {
        if constexpr (engine::NamedEnum<T>)
        {
            std::string_view name = engine::EnumToString(_value);
            return name.empty() ? engine::TextFormat::IntToString(static_cast<std::int64_t>(_value))
                                : std::string(name);
        }
        else if constexpr (std::is_same_v<T, bool>)
            return engine::TextFormat::BoolToString(_value);
        else if constexpr (std::is_same_v<T, float>)
            return engine::TextFormat::FloatToString(_value);
        else if constexpr (std::is_same_v<T, double>)
            return engine::TextFormat::DoubleToString(_value);
        else if constexpr (std::is_integral_v<T>)
            return engine::TextFormat::IntToString(static_cast<std::int64_t>(_value));
        else
            return std::string(_value);
    }

    // False, with _value left at the element type's default, when the text is not an element.
    template <class T> static bool FromText(std::string_view _text, T& _value)
    {
        _value = T{};
        if constexpr (engine::NamedEnum<T>)
            return engine::TryParseEnum(_text, _value);
        else if constexpr (std::is_same_v<T, bool>)
            return engine::TextFormat::TryParseBool(_text, _value);
        else if constexpr (std::is_same_v<T, float>)
            return engine::TextFormat::TryParseFloat(_text, _value);
        else if constexpr (std::is_same_v<T, double>)
            return engine::TextFormat::TryParseDouble(_text, _value);
        else if constexpr (std::is_same_v<T, int>)
            return engine::TextFormat::TryParseInt(_text, _value);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            return engine::TextFormat::TryParseInt64(_text, _value);
        else
        {
            _value = T(_text);
            return true;
        }
    }

    // Split on the delimiter with empty parts kept; an empty text is no parts at all.
    static std::vector<std::string_view> Split(std::string_view _text, char _delimiter);
};
