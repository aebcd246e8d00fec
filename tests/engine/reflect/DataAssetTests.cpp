/*
 * Checks that data assets and components are made by registered type name, that assets load from
 * JSON by path, and that broken ones are reported. The namespace-scope registrations run before
 * the test bodies, so the type names exist when files mention them. A test writes files into the
 * fixture's temporary folder, asks DataAssetCache for a path, then looks at the returned object
 * and at the list in DataErrors. The cache and the error list are static state shared by the
 * tests, so the fixture resets the engine before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/AssetReference.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
class Track : public DataAsset
{
public:
    std::string sceneName;
    // A pointer to the same type lets two files name each other, which the loop test needs.
    Track* reverse = nullptr;
    void Reflect(Fields& _f) override
    {
        _f.Field("sceneName", sceneName);
        _f.Field("reverse", reverse);
    }
};

class RaceEvent : public DataAsset
{
public:
    int reward = 0;
    std::vector<Track*> tracks;
    void Reflect(Fields& _f) override
    {
        _f.Field("reward", reward);
        _f.Field("tracks", tracks);
    }
};

class Gauge : public Component
{
public:
    GameObject* needle = nullptr;
    void Reflect(Fields& _f) override { _f.Field("needle", needle); }
};

// The quoted strings are what a file puts under "type"; they need not match the class names. The
// registrations outlive Engine::ResetAll, since tests still create by these names after SetUp.
DataAssetRegistration<Track> trackRegistration("TestTrack");
DataAssetRegistration<RaceEvent> eventRegistration("TestRaceEvent");
ComponentRegistration<Gauge> gaugeRegistration("TestGauge");

class DataAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::ResetAll(); }
    // As a member it is built before SetUp and destroyed after TearDown, so the folder still
    // exists while the engine resets.
    TempDataFolder data;
};

TEST_F(DataAssetTest, RegistryCreatesByNameAndNamesInstancesBack)
{
    std::unique_ptr<Component> gauge = TypeRegistry::CreateComponent("TestGauge");
    ASSERT_TRUE(dynamic_cast<Gauge*>(gauge.get()));
    EXPECT_EQ(TypeRegistry::TypeNameOf(*gauge), "TestGauge");
    std::unique_ptr<DataAsset> track = TypeRegistry::CreateDataAsset("TestTrack");
    ASSERT_TRUE(dynamic_cast<Track*>(track.get()));
    EXPECT_EQ(TypeRegistry::TypeNameOf(*track), "TestTrack");

    // Components and data assets are looked up apart: "TestTrack" is taken, but not as a
    // component, so the answer is null and not an object of the wrong base.
    EXPECT_EQ(TypeRegistry::CreateComponent("TestTrack"), nullptr);
    EXPECT_EQ(TypeRegistry::CreateDataAsset("Nope"), nullptr);
    EXPECT_TRUE(TypeRegistry::IsTransformType("Transform"));

    // A second class under a taken name is refused and recorded; the first keeps the name.
    TypeRegistry::RegisterComponent<Component>("TestGauge");
    auto conflicts = TypeRegistry::Conflicts();
    EXPECT_NE(std::find(conflicts.begin(), conflicts.end(), "TestGauge"), conflicts.end());
    EXPECT_TRUE(dynamic_cast<Gauge*>(TypeRegistry::CreateComponent("TestGauge").get()));
}

TEST_F(DataAssetTest, OnePathGivesOneSharedObjectAndReferencesMayLoop)
{
    // Day names Night and Night names Day. Loading can end only if the second request for Day
    // yields the object already begun instead of reading the file again.
    data.Write(
        "Tracks/Day.asset.json",
        R"({"type": "TestTrack", "fields": {"sceneName": "Track1Day", "reverse": "Tracks/Night.asset.json"}})");
    data.Write(
        "Tracks/Night.asset.json",
        R"({"type": "TestTrack", "fields": {"sceneName": "Track1Night", "reverse": "Tracks/Day.asset.json"}})");
    data.Write("Events/Cup.asset.json", R"(// designers may comment
        {"type": "TestRaceEvent", "fields": {"reward": 500, "tracks": ["Tracks/Day.asset.json", "Tracks/Night.asset.json"]}})");

    auto* cup = DataAssetCache::Load<RaceEvent>("Events/Cup.asset.json");
    ASSERT_TRUE(cup);
    // The name is the file name without its folder and without ".asset.json"; the path is kept
    // whole.
    EXPECT_EQ(cup->name, "Cup");
    EXPECT_EQ(cup->path, "Events/Cup.asset.json");
    EXPECT_EQ(cup->reward, 500);
    ASSERT_EQ(cup->tracks.size(), 2u);
    Track* day = DataAssetCache::Load<Track>("Tracks/Day.asset.json");
    EXPECT_EQ(cup->tracks[0], day);
    EXPECT_EQ(day->reverse, cup->tracks[1]);
    EXPECT_EQ(day->reverse->reverse, day);
    EXPECT_EQ(DataAssetCache::Load("Events/Cup.asset.json"), cup);
    EXPECT_EQ(DataErrors::Count(), 0u);

    // A resource path stands for its file under Resources/.
    data.Write("Resources/Cars/Apex500.asset.json", R"({"type": "TestTrack"})");
    // "Cars/Apex500" becomes "Resources/Cars/Apex500.asset.json". Both spellings must lead to one
    // cache entry, or two copies of the asset would exist. The file also shows that "fields" may
    // be absent.
    DataAsset* byResource = DataAssetCache::Load("Cars/Apex500");
    ASSERT_TRUE(byResource);
    EXPECT_EQ(DataAssetCache::Load("Resources/Cars/Apex500.asset.json"), byResource);
    EXPECT_EQ(DataAssetCache::Load("Cars/Apex500"), byResource);
    EXPECT_EQ(byResource->path, "Resources/Cars/Apex500.asset.json");
}

// One faulty file: its text, the exact field the error must carry, and a part of the message. An
// empty field means the error concerns the document as a whole.
struct BrokenAsset
{
    const char* text;
    const char* field;
    const char* message;
};

TEST_F(DataAssetTest, BrokenAssetFilesAreReportedUnderTheirOwnName)
{
    data.Write("Tracks/Day.asset.json", R"({"type": "TestTrack", "fields": {"sceneName": "Track1Day"}})");
    // In the fourth case the file lists itself as a track. It is a TestRaceEvent where a Track is
    // wanted, so the error sits on the list item, "tracks[0]", and not on the list.
    std::vector<BrokenAsset> cases = {
        {R"({"type": "TestTrak", "fields": {}})", "type", "unknown data asset type 'TestTrak'"},
        {R"({"type": "TestTrack", "fields": {"scene": "x"}})", "scene", "unknown field"},
        {R"({"type": "TestTrack", "fields": {"reverse": "Tracks/Dya.asset.json"}})", "reverse",
         "no usable data asset"},
        {R"({"type": "TestRaceEvent", "fields": {"tracks": ["Events/Bad.asset.json"]}})", "tracks[0]",
         "is a TestRaceEvent, not a"},
        {R"({"type": "TestTrack", "fields": {}, "extra": 1})", "extra", "unknown key"},
        {R"({"type": "TestTrack", "fields": {)", "", "not valid JSON"},
    };
    for (const BrokenAsset& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The cases share one path, so the cached outcome and the errors of the previous case must
        // go before the file is written again.
        Engine::ResetAll();
        data.Write("Events/Bad.asset.json", c.text);
        DataAssetCache::Load("Events/Bad.asset.json");
        ASSERT_FALSE(DataErrors::All().empty());
        // A fault may record more than one error, so it is enough that one of them matches file,
        // field and message part.
        bool found = false;
        for (const DataError& e : DataErrors::All())
            found = found || (e.file == "Events/Bad.asset.json" && e.field == c.field &&
                              e.message.find(c.message) != std::string::npos);
        EXPECT_TRUE(found) << DataErrors::All()[0].ToString();
    }

    // A failed path is reported once, not again on every request.
    Engine::ResetAll();
    EXPECT_EQ(DataAssetCache::Load("Events/Missing.asset.json"), nullptr);
    EXPECT_EQ(DataAssetCache::Load("Events/Missing.asset.json"), nullptr);
    EXPECT_EQ(DataErrors::Count(), 1u);
    // A path that climbs out of the data folder gives null. It comes after the count, so an error
    // it may record does not disturb that check.
    EXPECT_EQ(DataAssetCache::Load("../outside.asset.json"), nullptr);
}

TEST_F(DataAssetTest, ObjectReferencesInADataAssetAreErrors)
{
    class Holder : public DataAsset
    {
    public:
        GameObject* target = nullptr;
        void Reflect(Fields& _f) override { _f.Field("target", target); }
    };
    // The class is local to the test, so it is registered here and not by a namespace-scope
    // object.
    TypeRegistry::RegisterDataAsset<Holder>("TestHolder");
    data.Write("Holder.asset.json", R"({"type": "TestHolder", "fields": {"target": "Canvas/Play"}})");
    // The asset still loads; just the field is in error, because an object path such as
    // "Canvas/Play" needs a hierarchy and an asset has none.
    ASSERT_TRUE(DataAssetCache::Load("Holder.asset.json"));
    ASSERT_EQ(DataErrors::Count(), 1u);
    EXPECT_EQ(DataErrors::All()[0].field, "target");
}

TEST_F(DataAssetTest, AssetReferenceKeysMustNameAFile)
{
    // No file has been written yet, so validity is a matter of form: a relative path with forward
    // slashes, no empty part and no "..".
    AssetReference good{"guid", "Prefabs/Car.prefab.json"};
    EXPECT_TRUE(good.RuntimeKeyIsValid());
    for (const char* bad : {"", "/etc/passwd", "../x.json", "a//b", "a\\b", "C:/x"})
        EXPECT_FALSE((AssetReference{"guid", bad}.RuntimeKeyIsValid())) << bad;

    class Car : public DataAsset
    {
    public:
        AssetReference prefab;
        void Reflect(Fields& _f) override { _f.Field("prefab", prefab); }
    };
    TypeRegistry::RegisterDataAsset<Car>("TestCar");
    data.Write("Prefabs/Car.prefab.json", R"({"objects": [{"name": "Car"}]})");
    data.Write(
        "Good.asset.json",
        R"({"type": "TestCar", "fields": {"prefab": {"assetGUID": "1", "runtimeKey": "Prefabs/Car.prefab.json"}}})");
    data.Write(
        "Bad.asset.json",
        R"({"type": "TestCar", "fields": {"prefab": {"assetGUID": "1", "runtimeKey": "Prefabs/Cra.prefab.json"}}})");
    EXPECT_TRUE(DataAssetCache::Load("Good.asset.json"));
    EXPECT_EQ(DataErrors::Count(), 0u);
    // "Cra" is well formed but names no file. The asset loads and keeps the key as written, and
    // the error's field joins the outer and inner names with a dot.
    auto* bad = DataAssetCache::Load<Car>("Bad.asset.json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->prefab.runtimeKey, "Prefabs/Cra.prefab.json");
    ASSERT_EQ(DataErrors::Count(), 1u);
    EXPECT_EQ(DataErrors::All()[0].field, "prefab.runtimeKey");
}

} // namespace
