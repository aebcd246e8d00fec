/*
 * Exercises the depth and size limits put around JSON reading and writing. Text is built just
 * inside and just outside the limits and must be read or refused with a message, and a value built
 * in memory must be refused on writing. Failed reads keep the caller's value, while failed writes
 * empty the caller's text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonBounds.h"

using engine::JsonBounds;

namespace
{
// The innermost pair is empty and still counts as a level: depth 3 gives [[[]]].
std::string Nested(int _depth, char _open = '[', char _close = ']')
{
    return std::string(static_cast<std::size_t>(_depth), _open) +
           std::string(static_cast<std::size_t>(_depth), _close);
}

// The innermost object holds a number, so depth 2 gives {"a":{"a":1}}.
std::string NestedObjects(int _depth)
{
    std::string text;
    for (int i = 0; i < _depth; ++i)
        text += "{\"a\":";
    text += "1";
    return text + std::string(static_cast<std::size_t>(_depth), '}');
}

TEST(JsonBoundsTest, DocumentsDeeperOrLargerThanTheBoundsAreRefusedAndTheRestRead)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool readable;
    };
    const Case cases[] = {
        {"arrays at the bound", Nested(JsonBounds::MaxDepth), true},
        {"arrays one past it", Nested(JsonBounds::MaxDepth + 1), false},
        {"objects at the bound", NestedObjects(JsonBounds::MaxDepth), true},
        {"objects one past it", NestedObjects(JsonBounds::MaxDepth + 1), false},
        {"a hundred thousand brackets", Nested(100000), false},
        {"larger than a document may be", "\"" + std::string(JsonBounds::MaxBytes, 'x') + "\"", false},
        {"not JSON", "{\"a\":", false},
        {"a plain value", "12", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A marker value, to show that a refused document leaves the output alone.
        nlohmann::json out = "untouched";
        std::string error;
        EXPECT_EQ(JsonBounds::Parse(c.text, out, error), c.readable) << error;
        if (!c.readable)
        {
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(out, "untouched");
        }
    }
}

TEST(JsonBoundsTest, ANumberBeyondItsTypeIsNamedWithWhereItEnds)
{
    const std::string text = R"({"a": 1, "b": 1e309, "c": 2})";
    JsonBounds::Check check = JsonBounds::Examine(text);
    EXPECT_FALSE(check.ok());
    EXPECT_EQ(check.overflowToken, "1e309");
    // overflowEnd is the offset just past the number, so going back by its length finds where it
    // starts.
    EXPECT_EQ(text.substr(check.overflowEnd - check.overflowToken.size(), check.overflowToken.size()),
              "1e309");
}

TEST(JsonBoundsTest, ABuiltDocumentTooDeepToWriteIsRefused)
{
    nlohmann::json deep = 1;
    for (int i = 0; i < 16000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    // The count stops one past the limit, however deep the value really is.
    EXPECT_EQ(JsonBounds::DepthOf(deep), JsonBounds::MaxDepth + 1);
    std::string text = "old";
    std::string error;
    EXPECT_FALSE(JsonBounds::Dump(deep, text, error));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(error.empty());

    nlohmann::json fine = nlohmann::json::parse(R"({"a": [1, {"b": 2}]})");
    // Object, array and inner object make three levels; the plain numbers add none.
    EXPECT_EQ(JsonBounds::DepthOf(fine), 3);
    ASSERT_TRUE(JsonBounds::Dump(fine, text, error));
    EXPECT_EQ(text, R"({"a":[1,{"b":2}]})");
}
} // namespace
