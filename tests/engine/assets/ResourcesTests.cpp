/*
 * Checks how Resources turns short paths into loaded assets and prefabs. The tests write files
 * under Resources/ in a temporary data folder and then ask for them by a path relative to that
 * folder, with or without the suffix. Two small asset types are registered for the purpose, so
 * that loads by type can be told apart. Pointer comparisons show that repeated loads end at one
 * shared object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"
#include "tests/engine/reflect/TempDataFolder.h"

using namespace engine;

namespace
{
class CarRecord : public DataAsset
{
public:
    int topSpeed = 0;
    void Reflect(Fields& _f) override { _f.Field("topSpeed", topSpeed); }
};

class Settings : public DataAsset
{
public:
    std::string cloudFileName;
    void Reflect(Fields& _f) override { _f.Field("cloudFileName", cloudFileName); }
};

// These run once, before the tests start, and nothing repeats them after Engine::ResetAll. The
// strings must match the "type" values in the JSON below.
DataAssetRegistration<CarRecord> carRegistration("TestCarRecord");
DataAssetRegistration<Settings> settingsRegistration("TestSettings");

// CarFile(3) gives {"type": "TestCarRecord", "fields": {"topSpeed": 3}}.
std::string CarFile(int _speed)
{
    return R"({"type": "TestCarRecord", "fields": {"topSpeed": )" + std::to_string(_speed) + "}}";
}

class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::ResetAll(); }
    TempDataFolder data;
};

TEST_F(ResourcesTest, LoadAllReturnsAFolderInAssetNameOrder)
{
    // Written out of order on purpose: the order must not depend on the file system.
    data.Write("Resources/Cars/Tier1/Zephyr.asset.json", CarFile(3));
    data.Write("Resources/Cars/Tier1/Apex500.asset.json", CarFile(1));
    data.Write("Resources/Cars/Tier1/Mako.asset.json", CarFile(2));
    data.Write("Resources/Cars/Tier1/Settings.asset.json", R"({"type": "TestSettings"})");
    data.Write("Resources/Cars/Tier1/Deeper/Hidden.asset.json", CarFile(9));
    data.Write("Resources/Cars/Tier1/notes.txt", "not an asset");

    // Three results, not six: the settings asset has another type, Hidden lies in a subfolder, and
    // notes.txt is not an asset.
    std::vector<CarRecord*> cars = Resources::LoadAll<CarRecord>("Cars/Tier1");
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[0]->name, "Apex500");
    EXPECT_EQ(cars[1]->name, "Mako");
    EXPECT_EQ(cars[2]->name, "Zephyr");
    EXPECT_EQ(cars[2]->topSpeed, 3);
    // Without a type the settings asset counts too, 3 + 1 = 4, and the trailing slash makes no
    // difference.
    EXPECT_EQ(Resources::LoadAll("Cars/Tier1/").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<CarRecord>("Cars/Tier9").empty());

    // The same file by path, by folder or by reference is one object.
    EXPECT_EQ(Resources::Load<CarRecord>("Cars/Tier1/Mako"), cars[1]);
    EXPECT_EQ(DataAssetCache::Load("Resources/Cars/Tier1/Mako.asset.json"), cars[1]);
    EXPECT_EQ(DataErrors::Count(), 0u);
}

TEST_F(ResourcesTest, LoadOneAssetByPath)
{
    data.Write("Resources/SavingSettings.asset.json",
               R"({"type": "TestSettings", "fields": {"cloudFileName": "qmsave"}})");
    auto* settings = Resources::Load<Settings>("SavingSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->cloudFileName, "qmsave");
    // The full file name and the short path must reach the same object, not load it twice.
    EXPECT_EQ(Resources::Load<Settings>("SavingSettings.asset.json"), settings);

    EXPECT_EQ(Resources::Load("FirebaseSettings"), nullptr);
    // A file of the wrong type gives null and logs both type names, whereas a plain lookup must
    // not be taken as proof of the type.
    EXPECT_EQ(Resources::Load<CarRecord>("SavingSettings"), nullptr);
    EXPECT_TRUE(Debug::HistoryContains("is a TestSettings, not a TestCarRecord"));
    // A path that climbs out of Resources gives null.
    EXPECT_EQ(Resources::Load("../Scenes/Menu"), nullptr);
}

TEST_F(ResourcesTest, PrefabsByResourcePathAreLoadedOnce)
{
    data.Write("Resources/UI/Toast.prefab.json", R"({"objects": [{"name": "Toast"}]})");
    Prefab* toast = Resources::LoadPrefab("UI/Toast");
    ASSERT_TRUE(toast);
    // The suffix is optional for prefabs as well, and both spellings return one prefab.
    EXPECT_EQ(Resources::LoadPrefab("UI/Toast.prefab.json"), toast);
    EXPECT_EQ(toast->Instantiate()->name, "Toast");
    EXPECT_EQ(Resources::LoadPrefab("UI/Missing"), nullptr);
}

} // namespace
