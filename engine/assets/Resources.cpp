/*
 * Turns resource paths into files under the data folder's Resources directory and loads them. Data
 * assets go through DataPathOf or a folder listing and then the shared DataAssetCache, while
 * prefabs are kept in a map of their own, keyed by file path. Reset empties that map but moves the
 * prefabs to a retired list, so pointers handed out earlier stay valid.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataFolder.h"
#include "engine/reflect/TypeName.h"
#include "engine/scene/Prefab.h"

namespace engine
{
namespace
{
constexpr std::string_view Folder = "Resources/";
constexpr std::string_view AssetExtensions[] = {".asset.json", ".material.json"};

struct ResourcesState
{
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
    // Kept after a reset so a pointer held somewhere does not dangle.
    std::vector<std::unique_ptr<Prefab>> retired;
};

ResourcesState& State()
{
    static ResourcesState state;
    return state;
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddResetHook([] { Resources::Reset(); });
    return true;
}();

// Drops every trailing slash, so "Cars//" and "Cars" name the same resource; a path made only of
// slashes becomes empty.
std::string Trimmed(std::string_view _path)
{
    while (!_path.empty() && _path.back() == '/')
        _path.remove_suffix(1);
    return std::string(_path);
}
} // namespace

std::string Resources::DataPathOf(std::string_view _path)
{
    std::string base = std::string(Folder) + Trimmed(_path);
    for (std::string_view extension : AssetExtensions)
    {
        // A path that already carries its extension is taken as it stands. Otherwise the
        // extensions are tried in array order, so "X.asset.json" wins over "X.material.json" when
        // both exist.
        if (base.ends_with(extension) && DataFolder::Exists(base))
            return base;
        if (DataFolder::Exists(base + std::string(extension)))
            return base + std::string(extension);
    }
    return {};
}

DataAsset* Resources::Load(std::string_view _path)
{
    std::string file = DataPathOf(_path);
    return file.empty() ? nullptr : DataAssetCache::Load(file);
}

std::vector<DataAsset*> Resources::LoadAll(std::string_view _folder)
{
    std::string folder = std::string(Folder) + Trimmed(_folder);
    std::vector<std::pair<std::string, std::string>> files; // (asset name, data path)
    std::error_code ec;
    // The error-code overload makes a missing folder give an empty list rather than an exception.
    if (!DataFolder::IsSafePath(folder) || !std::filesystem::is_directory(DataFolder::Resolve(folder), ec))
        return {};
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Resolve(folder), ec))
    {
        if (!entry.is_regular_file(ec))
            continue;
        std::string fileName = entry.path().filename().string();
        for (std::string_view extension : AssetExtensions)
            if (fileName.ends_with(extension))
                files.emplace_back(DataFolder::Stem(fileName), folder + "/" + fileName);
    }
    // A fixed order whatever the file system lists first: by asset name, then file name.
    std::sort(files.begin(), files.end());
    // Files that the cache cannot load are left out, so the result may be shorter than the file
    // list and holds no null.
    std::vector<DataAsset*> out;
    for (const auto& [name, file] : files)
        if (DataAsset* asset = DataAssetCache::Load(file))
            out.push_back(asset);
    return out;
}

Prefab* Resources::LoadPrefab(std::string_view _path)
{
    ResourcesState& s = State();
    std::string file = std::string(Folder) + Trimmed(_path);
    if (!file.ends_with(".prefab.json"))
        file += ".prefab.json";
    // A hit may be null: a file that existed but failed to load is remembered as such, and is not
    // tried again until Reset.
    if (auto it = s.prefabs.find(file); it != s.prefabs.end())
        return it->second.get();
    // Tested before the map entry is made, so a file that is absent now can still be found by a
    // later call.
    if (!DataFolder::Exists(file))
        return nullptr;
    auto& slot = s.prefabs[file];
    slot = Prefab::Load(file);
    return slot.get();
}

void Resources::ReportWrongType(const DataAsset& _asset, std::string_view _path,
                                const std::type_info& _wanted)
{
    Debug::LogError("Resources: '" + std::string(_path) + "' is a " + ReadableTypeName(typeid(_asset)) +
                    ", not a " + ReadableTypeName(_wanted));
}

void Resources::Reset()
{
    ResourcesState& s = State();
    // Ownership moves to the retired list, which is not emptied here, so each reset adds the
    // prefabs loaded since the last one. A later LoadPrefab reads the file again and returns a new
    // object.
    for (auto& [file, prefab] : s.prefabs)
        if (prefab)
            s.retired.push_back(std::move(prefab));
    s.prefabs.clear();
}

} // namespace engine
