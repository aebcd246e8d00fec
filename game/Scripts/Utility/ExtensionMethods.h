#pragma once
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/EnumNames.h"

// Small value and list helpers shared across the game.
class ExtensionMethods
{
public:
    ExtensionMethods() = delete;

    // _min <= _input <= _max, both ends included.
    static bool IsBetween(float _input, float _min, float _max) { return _min <= _input && _input <= _max; }

    // Spaces between the words of a Pascal-case name: Track1Day -> "Track 1 Day", ABCDef -> "ABC Def".
    static std::string PascalSplit(std::string_view _input);

    // The pieces of _text between separators, empty ones included: "a||b" -> {"a", "", "b"}, "" -> {""}.
    static std::vector<std::string> Split(const std::string& _text, char _separator);

    // An enum value's member name split into words; empty for anything else.
    template <class T> static std::string ToSplitString(T _value)
    {
        if constexpr (engine::NamedEnum<T>)
            return PascalSplit(engine::EnumToString(_value));
        else
            return {};
    }

    // The element at _index, or the first (IndexOrFirst) / last (IndexOrLast) one when _index is out of
    // range. The list must not be empty.
    template <class List> static decltype(auto) IndexOrFirst(List& _list, int _index)
    {
        return _list[InRange(_list, _index) ? static_cast<std::size_t>(_index) : 0];
    }
    template <class List> static decltype(auto) IndexOrLast(List& _list, int _index)
    {
        return _list[InRange(_list, _index) ? static_cast<std::size_t>(_index) : std::size(_list) - 1];
    }

private:
    template <class List> static bool InRange(const List& _list, int _index)
    {
        return _index >= 0 && static_cast<std::size_t>(_index) < std::size(_list);
    }
};
