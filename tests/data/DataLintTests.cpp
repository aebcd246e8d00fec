/*
 * Walks the data folder and sends its files through the engine's own loaders, then expects the
 * shared DataErrors list to have stayed empty. FilesEndingWith picks files by suffix,
 * CheckDocument instantiates one scene or prefab and adds its errors to the caller's list, and
 * Listed turns that list into the failure text. Because errors are gathered across files before
 * the single expectation, one run reports the broken documents together instead of stopping at the
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

// Loads every scene, prefab and data asset under data/ and fails on any problem the readers report:
// unknown types or fields, values of the wrong kind, references that resolve to nothing, asset keys
// that name no file, holder references left unbound. Runs in CI, so broken data never lands.
namespace
{
std::vector<std::string> FilesEndingWith(std::string_view _suffix)
{
    std::vector<std::string> out;
    std::filesystem::path root = DataFolder::Root();
    std::error_code ec;
    // Passing the error code makes a missing root yield the end iterator, so the result is an
    // empty list and not an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().filename().string().ends_with(_suffix))
            out.push_back(std::filesystem::relative(it->path(), root).generic_string());
    // Directory iteration has no guaranteed order; sorting keeps the check order and the failure
    // text the same between machines.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Listed(const std::vector<DataError>& _errors)
{
    std::string out;
    for (const DataError& e : _errors)
        out += "\n  " + e.ToString();
    return out;
}

class DataLintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::ResetAll();
        Debug::SetEchoToStderr(false);
    }
    void TearDown() override { Engine::ResetAll(); }

    // Builds the document's objects without waking any of them, then takes them down again.
    static void CheckDocument(const std::string& _file, std::vector<DataError>& _errors)
    {
        // DataErrors is global, so it is emptied first; otherwise errors from the previous file
        // would be appended a second time.
        DataErrors::Clear();
        if (std::unique_ptr<Prefab> document = Prefab::Load(_file))
        {
            // Must be opened before InstantiateAll and stay open through the destruction loop, so
            // that the roots are gone by the time the batch closes.
            ActivationBatch batch;
            for (GameObject* root : document->InstantiateAll())
                DestroyImmediate(root);
        }
        // Copied out before the reset, so the caller's list does not depend on what the reset does
        // to the global one.
        _errors.insert(_errors.end(), DataErrors::All().begin(), DataErrors::All().end());
        Engine::ResetAll();
    }
};

TEST_F(DataLintTest, TheDataFolderIsThere)
{
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Root())) << DataFolder::Root();
    EXPECT_TRUE(TypeRegistry::Conflicts().empty()) << "type names registered twice";
}

TEST_F(DataLintTest, EverySceneLoads)
{
    std::vector<DataError> errors;
    std::vector<std::string> files = FilesEndingWith(".scene.json");
    for (const std::string& file : files)
        CheckDocument(file, errors);
    EXPECT_TRUE(errors.empty()) << Listed(errors);
    // Without this, a wrong root or a changed suffix would give an empty loop and a passing test.
    EXPECT_FALSE(files.empty());
}

TEST_F(DataLintTest, EveryPrefabLoads)
{
    std::vector<DataError> errors;
    for (const std::string& file : FilesEndingWith(".prefab.json"))
        CheckDocument(file, errors);
    EXPECT_TRUE(errors.empty()) << Listed(errors);
}

TEST_F(DataLintTest, EveryDataAssetLoads)
{
    std::vector<std::string> files = FilesEndingWith(".asset.json");
    std::vector<std::string> materials = FilesEndingWith(".material.json");
    files.insert(files.end(), materials.begin(), materials.end());
    // A null result fails under the file's own name, while the reader's details come from the
    // DataErrors check after the loop.
    for (const std::string& file : files)
        EXPECT_TRUE(DataAssetCache::Load(file)) << file;
    EXPECT_TRUE(DataErrors::All().empty()) << Listed(DataErrors::All());
}

TEST_F(DataLintTest, TheBuildListNamesSceneFiles)
{
    int count = SceneManager::sceneCountInBuildSettings();
    EXPECT_GT(count, 0);
    for (int i = 0; i < count; ++i)
    {
        std::string name = SceneManager::SceneNameOfBuildIndex(i);
        // The build list holds bare names: an entry "Menu" must exist as "Scenes/Menu.scene.json".
        EXPECT_TRUE(DataFolder::Exists("Scenes/" + name + ".scene.json"))
            << "build index " << i << ": " << name;
    }
    EXPECT_TRUE(DataErrors::All().empty()) << Listed(DataErrors::All());
}

TEST_F(DataLintTest, EveryOtherJsonFileIsValidJson)
{
    std::vector<DataError> errors;
    // The suffix also matches scene, prefab, asset and material files, so those are parsed here as
    // well.
    for (const std::string& file : FilesEndingWith(".json"))
    {
        nlohmann::json parsed;
        DataErrors::Clear();
        DataFolder::ReadJson(file, parsed);
        errors.insert(errors.end(), DataErrors::All().begin(), DataErrors::All().end());
    }
    EXPECT_TRUE(errors.empty()) << Listed(errors);
}

} // namespace
