/*
 * Checks that reflected values come back unchanged from JSON and that bad values are reported
 * without stopping the rest. Sample has a field for each kind under test, and its one Reflect
 * method serves both directions: Write runs it with a JsonWriter, Read with a JsonReader.
 * ExpectSame then compares the two objects. Read returns the reader's own error count, while the
 * same errors also land in the shared DataErrors list, so tests check both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/JsonWriter.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
// The numbers leave a gap: 3 and 4 have no name, and the tests use 3 as an undefined value.
enum class Tier
{
    Tier1 = 0,
    Tier2 = 1,
    Tier5 = 5
};
} // namespace

// A specialisation must stand in a namespace that encloses engine, so the unnamed namespace is
// closed for it and opened again below. It must also come before the first code that reflects a
// Tier. Writing, parsing and the error text listing the valid names rely on these entries.
template <> struct engine::EnumNames<Tier>
{
    static constexpr std::array<std::pair<Tier, std::string_view>, 3> entries{
        {{Tier::Tier1, "Tier1"}, {Tier::Tier2, "Tier2"}, {Tier::Tier5, "Tier5"}}};
};

namespace
{
// A plain struct, not a DataAsset: having a Reflect method is enough for it to be a field or a
// list item.
struct Upgrade
{
    int price = 0;
    std::string label;
    Tier tier = Tier::Tier1;
    void Reflect(Fields& _f)
    {
        _f.Field("price", price);
        _f.Field("label", label);
        _f.Field("tier", tier);
    }
    // The defaulted comparison takes in new members by itself, but Reflect does not. A member
    // added without a Field call would be lost on the way and fail the comparison once a case sets
    // it.
    bool operator==(const Upgrade&) const = default;
};

// A new kind of field needs four edits: the member, its line in Reflect, its line in ExpectSame
// and a case in the table of the round-trip test. Without the line in ExpectSame a loss would go
// unseen.
class Sample : public DataAsset
{
public:
    bool flag = false;
    int count = 0;
    std::int64_t ticks = 0;
    float speed = 0.0f;
    double ratio = 0.0;
    std::string title;
    Vector2 size;
    Vector3 offset;
    Quaternion turn;
    Color tint = Color::white();
    Tier tier = Tier::Tier1;
    std::vector<int> steps;
    std::vector<Tier> tiers;
    // std::vector<bool> hands out proxies instead of bool references, so it needs a case of its
    // own beside the other lists.
    std::vector<bool> flags;
    Upgrade main;
    std::vector<Upgrade> upgrades;
    AssetReference prefab;

    void Reflect(Fields& _f) override
    {
        _f.Field("flag", flag);
        _f.Field("count", count);
        _f.Field("ticks", ticks);
        _f.Field("speed", speed);
        _f.Field("ratio", ratio);
        _f.Field("title", title);
        _f.Field("size", size);
        _f.Field("offset", offset);
        _f.Field("turn", turn);
        _f.Field("tint", tint);
        _f.Field("tier", tier);
        _f.Field("steps", steps);
        _f.Field("tiers", tiers);
        _f.Field("flags", flags);
        _f.Field("main", main);
        _f.Field("upgrades", upgrades);
        _f.Field("prefab", prefab);
    }
};

// Compares member by member so that a failure names the field. Exact equality is right for float
// and double too, since the written digits are enough to restore the same value.
void ExpectSame(const Sample& _a, const Sample& _b)
{
    EXPECT_EQ(_a.flag, _b.flag);
    EXPECT_EQ(_a.count, _b.count);
    EXPECT_EQ(_a.ticks, _b.ticks);
    EXPECT_EQ(_a.speed, _b.speed);
    EXPECT_EQ(_a.ratio, _b.ratio);
    EXPECT_EQ(_a.title, _b.title);
    EXPECT_EQ(_a.size, _b.size);
    EXPECT_EQ(_a.offset, _b.offset);
    // Rotations travel as Euler angles, so they come back equal up to rounding.
    EXPECT_LT(Quaternion::Angle(_a.turn, _b.turn), 0.01f);
    EXPECT_EQ(_a.tint, _b.tint);
    EXPECT_EQ(_a.tier, _b.tier);
    EXPECT_EQ(_a.steps, _b.steps);
    EXPECT_EQ(_a.tiers, _b.tiers);
    EXPECT_EQ(_a.flags, _b.flags);
    EXPECT_EQ(_a.main, _b.main);
    EXPECT_EQ(_a.upgrades, _b.upgrades);
    EXPECT_EQ(_a.prefab, _b.prefab);
}

// Takes the sample by non-const reference because Reflect hands out its members for reading and
// writing alike.
nlohmann::json Write(Sample& _sample)
{
    nlohmann::json out;
    JsonWriter writer(out, nullptr);
    _sample.Reflect(writer);
    return out;
}

int Read(const nlohmann::json& _data, Sample& _sample)
{
    JsonReader reader(_data, "Test/Sample.asset.json", "Sample", "", JsonReader::Pass::Values, nullptr);
    _sample.Reflect(reader);
    // Which keys nobody asked for is known only after Reflect has run, so Finish must follow it
    // and come before the error count is taken.
    reader.Finish();
    return reader.errorCount();
}

class ReflectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
        // The asset reference case names this prefab. A key without a file is an error, so the
        // file has to exist for that case to read cleanly.
        data.Write("Prefabs/Cars/Apex500.prefab.json", R"({"objects": [{"name": "Apex500"}]})");
    }
    void TearDown() override { Engine::ResetAll(); }
    TempDataFolder data;
};

// One kind of field: set changes a single member, key finds it in the output, and a null written
// skips the comparison of the text.
struct KindCase
{
    const char* kind;
    std::function<void(Sample&)> set;
    const char* key;
    // How the value stands in the data.
    const char* written;
};

TEST_F(ReflectTest, EveryFieldKindSurvivesWriteThenRead)
{
    // The lowest int is spelt as a subtraction because 2147483648 does not fit an int literal.
    // Doubles near 638450000000000001 lie 128 apart, so a detour through double would end in
    // ...000. The float must appear as 0.1, not as the longer digits it gets when widened to
    // double. The rotation has no fixed text, as its angles carry rounding.
    std::vector<KindCase> cases = {
        {"bool", [](Sample& _s) { _s.flag = true; }, "flag", "true"},
        {"int", [](Sample& _s) { _s.count = -2147483647 - 1; }, "count", "-2147483648"},
        {"64-bit ticks", [](Sample& _s) { _s.ticks = 638450000000000000; }, "ticks", "638450000000000000"},
        {"64-bit odd value no double holds", [](Sample& _s) { _s.ticks = 638450000000000001; }, "ticks",
         "638450000000000001"},
        {"float", [](Sample& _s) { _s.speed = 0.1f; }, "speed", "0.1"},
        {"double", [](Sample& _s) { _s.ratio = 1.0 / 3.0; }, "ratio", "0.3333333333333333"},
        {"string", [](Sample& _s) { _s.title = "Ghost \"Vapour\" \xC3\xA9"; }, "title",
         "\"Ghost \\\"Vapour\\\" \xC3\xA9\""},
        {"vector2",
         [](Sample& _s) {
             _s.size = {900, 700.5f};
         },
         "size", "[900.0,700.5]"},
        {"vector3",
         [](Sample& _s) {
             _s.offset = {1, -2, 3};
         },
         "offset", "[1.0,-2.0,3.0]"},
        {"quaternion as Euler degrees", [](Sample& _s) { _s.turn = Quaternion::Euler(0, 90, 0); }, "turn",
         nullptr},
        // Hex keeps 8 bits a channel, so the case uses a value hex can hold.
        {"colour as hex",
         [](Sample& _s) {
             // Alpha 128/255 is byte 128, hex 80. A plain 0.5 would be 127.5 of 255 and could not
             // come back equal.
             _s.tint = Color{1, 0, 0, 128 / 255.0f};
         },
         "tint", "\"#FF000080\""},
        {"enum by name", [](Sample& _s) { _s.tier = Tier::Tier5; }, "tier", "\"Tier5\""},
        {"list of ints",
         [](Sample& _s) {
             _s.steps = {3, 1, 2};
         },
         "steps", "[3,1,2]"},
        {"list of enums",
         [](Sample& _s) {
             _s.tiers = {Tier::Tier2, Tier::Tier1};
         },
         "tiers", "[\"Tier2\",\"Tier1\"]"},
        {"list of bools",
         [](Sample& _s) {
             _s.flags = {true, false, true};
         },
         "flags", "[true,false,true]"},
        {"nested struct",
         [](Sample& _s) {
             // The expected text has label before price although Reflect names price first,
             // because nlohmann::json keeps object keys sorted.
             _s.main = {250, "Stage 1", Tier::Tier2};
         },
         "main", "{\"label\":\"Stage 1\",\"price\":250,\"tier\":\"Tier2\"}"},
        {"list of structs",
         [](Sample& _s) {
             _s.upgrades = {{100, "A", Tier::Tier1}, {200, "B", Tier::Tier5}};
         },
         "upgrades",
         "[{\"label\":\"A\",\"price\":100,\"tier\":\"Tier1\"},{\"label\":\"B\",\"price\":200,\"tier\":"
         "\"Tier5\"}]"},
        {"asset reference",
         [](Sample& _s) {
             _s.prefab = {"0a1B2c", "Prefabs/Cars/Apex500.prefab.json"};
         },
         "prefab", "{\"assetGUID\":\"0a1B2c\",\"runtimeKey\":\"Prefabs/Cars/Apex500.prefab.json\"}"},
    };
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A fresh sample for each case leaves the other fields at their defaults, so ExpectSame
        // also notices a value that strays into the wrong field.
        Sample original;
        c.set(original);
        nlohmann::json data = Write(original);
        if (c.written)
        {
            EXPECT_EQ(data.at(c.key).dump(), c.written);
        }
        // Through text, as a file would carry it.
        nlohmann::json parsed = nlohmann::json::parse(data.dump());
        Sample copy;
        EXPECT_EQ(Read(parsed, copy), 0);
        ExpectSame(original, copy);
    }
    EXPECT_EQ(DataErrors::Count(), 0u);
}

TEST_F(ReflectTest, MissingFieldsKeepTheirDefaultsAndListsAreReplacedWhole)
{
    // The starting values differ from the defaults, so that a kept value can be told from a reset
    // one: count is absent from the data and stays 7, while steps goes from three items to one.
    Sample sample;
    sample.count = 7;
    sample.steps = {9, 9, 9};
    sample.upgrades = {{1, "keep?", Tier::Tier2}};
    EXPECT_EQ(Read(nlohmann::json::parse(R"({"steps": [1], "upgrades": [{"price": 5}]})"), sample), 0);
    EXPECT_EQ(sample.count, 7);
    EXPECT_EQ(sample.steps, std::vector<int>{1});
    // A list item starts from a fresh default, not from whatever was in the list before.
    ASSERT_EQ(sample.upgrades.size(), 1u);
    // The item gives a price alone, so label is empty and tier is Tier1, not the old "keep?" and
    // Tier2.
    EXPECT_EQ(sample.upgrades[0], (Upgrade{5, "", Tier::Tier1}));
}

TEST_F(ReflectTest, EnumsReadByNameOrByDefinedNumber)
{
    Tier tier = Tier::Tier1;
    EXPECT_TRUE(TryParseEnum("Tier5", tier));
    EXPECT_EQ(tier, Tier::Tier5);
    EXPECT_TRUE(TryParseEnum("1", tier));
    EXPECT_EQ(tier, Tier::Tier2);
    EXPECT_FALSE(TryParseEnum("tier2", tier)); // names are case-sensitive
    EXPECT_FALSE(TryParseEnum("3", tier));     // not a defined value
    EXPECT_FALSE(TryParseEnum("", tier));
    EXPECT_FALSE(TryParseEnum("1x", tier));
    // Still the value parsed from "1": the four failed attempts left the output alone.
    EXPECT_EQ(tier, Tier::Tier2);
    EXPECT_EQ(EnumToString(Tier::Tier5), "Tier5");
    // A value without a name gives an empty string, which is how a caller can tell.
    EXPECT_EQ(EnumToString(static_cast<Tier>(3)), "");

    Sample sample;
    // Names and numbers may be mixed within one list: "Tier2" and 0 give Tier2 and Tier1.
    EXPECT_EQ(Read(nlohmann::json::parse(R"({"tier": 5, "tiers": ["Tier2", 0]})"), sample), 0);
    EXPECT_EQ(sample.tier, Tier::Tier5);
    EXPECT_EQ(sample.tiers, (std::vector<Tier>{Tier::Tier2, Tier::Tier1}));

    // An unnamed value is written as its number rather than lost.
    sample.tier = static_cast<Tier>(3);
    // Reading a 3 back is an error, as a case of the next test shows.
    EXPECT_EQ(Write(sample).at("tier"), 3);
}

struct BadCase
{
    const char* data;
    const char* field;
    const char* message;
};

TEST_F(ReflectTest, BadValuesAreReportedWithFileObjectAndFieldAndTheRestStillLoads)
{
    // 4294967296 is 2^32, too large for an int, and 18446744073709551615 is 2^64 - 1, too large
    // for a signed 64-bit field. Neither is wrapped, "3" is not converted and 2.5 is not rounded.
    // Nested faults carry their whole path, with list items counted from zero: "upgrades[1].price"
    // is the second item.
    std::vector<BadCase> cases = {
        {R"({"cuont": 3})", "cuont", "unknown field"},
        {R"({"main": {"price": 1, "prcie": 2}})", "main.prcie", "unknown field"},
        {R"({"count": "3"})", "count", "expected a whole number"},
        {R"({"count": 2.5})", "count", "expected a whole number"},
        {R"({"count": 4294967296})", "count", "out of range"},
        {R"({"ticks": 18446744073709551615})", "ticks", "out of range"},
        {R"({"flag": 1})", "flag", "expected true or false"},
        {R"({"tier": "Tier9"})", "tier", "'Tier9' is not one of Tier1, Tier2, Tier5"},
        {R"({"tier": 3})", "tier", "3 is not a value of the enum"},
        {R"({"tint": "#GG0000"})", "tint", "is not a colour"},
        {R"({"size": [1, 2, 3]})", "size", "expected an array of 2 numbers"},
        {R"({"upgrades": [{"price": 1}, {"price": "x"}]})", "upgrades[1].price", "expected a whole number"},
        {R"({"steps": {"a": 1}})", "steps", "expected an array"},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(c.data);
        // The count below must be exactly one, so errors of the previous case are dropped first.
        DataErrors::Clear();
        nlohmann::json data = nlohmann::json::parse(c.data);
        // Reflect visits count, ticks and flag before title, so those cases show that reading goes
        // on past a bad value.
        data["title"] = "still read";
        Sample sample;
        EXPECT_EQ(Read(data, sample), 1);
        ASSERT_EQ(DataErrors::Count(), 1u);
        const DataError& error = DataErrors::All()[0];
        EXPECT_EQ(error.file, "Test/Sample.asset.json");
        EXPECT_EQ(error.objectPath, "Sample");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        EXPECT_EQ(sample.title, "still read");
        // An error goes to the debug history as well, in the same wording as ToString.
        EXPECT_TRUE(Debug::HistoryContains(error.ToString()));
    }
}

} // namespace
