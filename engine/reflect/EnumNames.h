#pragma once
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine
{

// The member names of an enum, as data files spell them. Declared next to the enum, no macros:
//   template <> struct engine::EnumNames<CarTiers>
//   {
//       static constexpr std::array<std::pair<CarTiers, std::string_view>, 2> entries{
//           {{CarTiers::Tier1, "Tier1"}, {CarTiers::Tier2, "Tier2"}}};
//   };
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNames<E>::entries;
};

// The name of a value; empty for a value the enum does not name.
template <NamedEnum E> constexpr std::string_view EnumToString(E _value)
{
    for (const auto& [value, name] : EnumNames<E>::entries)
        if (value == _value)
            return name;
    return {};
}

// A member name (case-sensitive) or a decimal number that is one of the named values.
template <NamedEnum E> bool TryParseEnum(std::string_view _text, E& _value)
{
    for (const auto& [value, name] : EnumNames<E>::entries)
        if (name == _text)
        {
            _value = value;
            return true;
        }
    std::int64_t number = 0;
    const char* end = _text.data() + _text.size();
    auto [ptr, ec] = std::from_chars(_text.data(), end, number);
    if (_text.empty() || ec != std::errc{} || ptr != end)
        return false;
    for (const auto& [value, name] : EnumNames<E>::entries)
        if (static_cast<std::int64_t>(value) == number)
        {
            _value = value;
            return true;
        }
    return false;
}

// An enum's names with its values widened, so readers and writers need not be templates.
struct EnumTable
{
    std::span<const std::pair<std::int64_t, std::string_view>> entries;

    std::string_view NameOf(std::int64_t _value) const
    {
        for (const auto& [value, name] : entries)
            if (value == _value)
                return name;
        return {};
    }
    bool TryParse(std::string_view _text, std::int64_t& _value) const
    {
        for (const auto& [value, name] : entries)
            if (name == _text)
            {
                _value = value;
                return true;
            }
        std::int64_t number = 0;
        const char* end = _text.data() + _text.size();
        auto [ptr, ec] = std::from_chars(_text.data(), end, number);
        if (_text.empty() || ec != std::errc{} || ptr != end || NameOf(number).empty())
            return false;
        _value = number;
        return true;
    }
};

template <NamedEnum E> const EnumTable& EnumTableOf()
{
    static constexpr auto widened = []
    {
        constexpr auto& source = EnumNames<E>::entries;
        std::array<std::pair<std::int64_t, std::string_view>, source.size()> out{};
        for (std::size_t i = 0; i < source.size(); ++i)
            out[i] = {static_cast<std::int64_t>(source[i].first), source[i].second};
        return out;
    }();
    static const EnumTable table{widened};
    return table;
}

} // namespace engine
