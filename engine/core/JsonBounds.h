#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine
{

// Every JSON document the engine and the game read or write passes these bounds, so that a damaged or
// hostile file (a record, a scene, a cloud copy, a remote value) can neither exhaust the stack of the code
// that walks it nor the memory. Our own data nests about 25 deep; a document deeper or larger than the
// bounds is refused as a whole.
class JsonBounds
{
public:
    static constexpr int MaxDepth = 100;
    static constexpr std::size_t MaxBytes = 32u * 1024u * 1024u;

    struct Check
    {
        std::string error; // empty when the text is one JSON document within the bounds
        // Where the first number that does not fit the document's number types ends, and its text; the
        // rest of the document was not looked at. Zero when no number overflowed.
        std::size_t overflowEnd = 0;
        std::string overflowToken;
        bool ok() const { return error.empty(); }
    };

    // Looks the text over without building anything (the parser keeps its own stack, so any depth is safe
    // to look at).
    template <typename J = nlohmann::json>
    static Check Examine(std::string_view _text, bool _comments = false);

    // Parses the text into _out when it is within the bounds; otherwise leaves _out alone and says why.
    template <typename J = nlohmann::json>
    static bool Parse(std::string_view _text, J& _out, std::string& _error, bool _comments = false);

    // The depth of a built document, counted without recursion (a lone value is depth 0).
    template <typename J = nlohmann::json> static int DepthOf(const J& _value);

    // Text of a document, or an empty string with _error set when it is nested beyond the bounds (the
    // writer recurses once a level).
    template <typename J = nlohmann::json>
    static bool Dump(const J& _value, std::string& _out, std::string& _error, int _indent = -1);

    static std::string TooDeep();
    static std::string TooLarge(std::size_t _bytes);
};

namespace detail
{
template <typename J> struct BoundsSax
{
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    JsonBounds::Check* check;
    int depth = 0;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }
    bool key(string_t&) { return true; }
    bool start_object(std::size_t) { return Enter(); }
    bool start_array(std::size_t) { return Enter(); }
    bool end_object() { return --depth, true; }
    bool end_array() { return --depth, true; }
    bool parse_error(std::size_t _position, const std::string& _token, const nlohmann::detail::exception& _e)
    {
        check->error = _e.what();
        // 406: a number beyond the range of the document's number type.
        if (_e.id == 406)
        {
            check->overflowEnd = _position;
            check->overflowToken = _token;
        }
        return false;
    }
    bool Enter()
    {
        if (++depth <= JsonBounds::MaxDepth)
            return true;
        check->error = JsonBounds::TooDeep();
        return false;
    }
};
} // namespace detail

template <typename J> JsonBounds::Check JsonBounds::Examine(std::string_view _text, bool _comments)
{
    Check check;
    if (_text.size() > MaxBytes)
    {
        check.error = TooLarge(_text.size());
        return check;
    }
    detail::BoundsSax<J> sax{&check};
    if (!J::sax_parse(_text.begin(), _text.end(), &sax, nlohmann::json::input_format_t::json, true,
                      _comments) &&
        check.error.empty())
        check.error = "not valid JSON";
    return check;
}

template <typename J>
bool JsonBounds::Parse(std::string_view _text, J& _out, std::string& _error, bool _comments)
{
    Check check = Examine<J>(_text, _comments);
    if (!check.ok())
    {
        _error = check.error;
        return false;
    }
    try
    {
        _out = J::parse(_text.begin(), _text.end(), nullptr, true, _comments);
    }
    catch (const nlohmann::detail::exception& e)
    {
        _error = e.what();
        return false;
    }
    return true;
}

template <typename J> int JsonBounds::DepthOf(const J& _value)
{
    struct Item
    {
        const J* value;
        int depth;
    };
    std::vector<Item> stack{{&_value, 0}};
    int deepest = 0;
    while (!stack.empty())
    {
        Item item = stack.back();
        stack.pop_back();
        if (!item.value->is_structured())
            continue;
        int inner = item.depth + 1;
        if (inner > deepest)
            deepest = inner;
        if (inner > MaxDepth)
            return inner; // deep enough to refuse; no need to walk the rest
        for (const auto& child : *item.value)
            stack.push_back({&child, inner});
    }
    return deepest;
}

template <typename J>
bool JsonBounds::Dump(const J& _value, std::string& _out, std::string& _error, int _indent)
{
    if (DepthOf(_value) > MaxDepth)
    {
        _error = TooDeep();
        _out.clear();
        return false;
    }
    _out = _value.dump(_indent, ' ', false, J::error_handler_t::replace);
    return true;
}

} // namespace engine
