/*
 * Turns data asset files into objects and keeps one per file. Load looks in the map, resolves the
 * spelling and parses the file, then Create builds the object from its type name and ReadFields
 * fills it through Reflect. ReadUncached runs the same two steps but hands the object to its
 * caller. Failures go to DataErrors, and an engine reset calls Clear, which sets live objects
 * aside instead of freeing them.
 */
#include "engine/reflect/DataAssetCache.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/reflect/DataErrors.h"
#include "engine/reflect/DataFolder.h"
#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{
namespace
{
struct CacheState
{
    // A failed path maps to null, so its errors are reported once.
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    // Grows with each Clear that finds loaded assets; nothing takes entries out.
    std::vector<std::unique_ptr<DataAsset>> retired;
};

CacheState& State()
{
    static CacheState state;
    return state;
}

[[maybe_unused]] const bool registered = []
{
    Engine::AddResetHook([] { DataAssetCache::Clear(); });
    return true;
}();
} // namespace

std::unique_ptr<DataAsset> DataAssetCache::Create(const nlohmann::json& _document, std::string_view _dataPath)
{
    std::string file(_dataPath);
    if (!_document.is_object())
    {
        DataErrors::Report(
            {file, "", "", "a data asset file holds an object: {\"type\": ..., \"fields\": {...}}"});
        return nullptr;
    }
    // A stray key is reported, yet the asset is still built.
    for (const auto& [key, value] : _document.items())
        if (key != "type" && key != "fields")
            DataErrors::Report({file, "", key, "unknown key (a data asset has \"type\" and \"fields\")"});
    auto type = _document.find("type");
    if (type == _document.end() || !type->is_string())
    {
        DataErrors::Report({file, "", "type", "missing the data asset's type name"});
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = TypeRegistry::CreateDataAsset(type->get<std::string>());
    if (!asset)
    {
        DataErrors::Report({file, "", "type", "unknown data asset type '" + type->get<std::string>() + "'"});
        return nullptr;
    }
    asset->name = DataFolder::Stem(_dataPath);
    asset->path = file;
    return asset;
}

void DataAssetCache::ReadFields(DataAsset& _asset, const nlohmann::json& _document,
                                std::string_view _dataPath)
{
    // Stands in for a missing "fields", so Reflect still runs, over an object with no keys.
    static const nlohmann::json empty = nlohmann::json::object();
    auto fields = _document.find("fields");
    const nlohmann::json& values = fields == _document.end() ? empty : *fields;
    JsonReader reader(values, std::string(_dataPath), _asset.name, "", JsonReader::Pass::Values, nullptr);
    _asset.Reflect(reader);
    reader.Finish();
}

std::string DataAssetCache::Resolve(std::string_view _path)
{
    if (!DataFolder::IsSafePath(_path))
        return {};
    if (DataFolder::Exists(_path))
        return std::string(_path);
    // The order matters when both files exist: "Cars/Apex500" gives
    // Resources/Cars/Apex500.asset.json, not the .material.json.
    for (const char* extension : {".asset.json", ".material.json"})
    {
        std::string resource = "Resources/" + std::string(_path) + extension;
        if (DataFolder::Exists(resource))
            return resource;
    }
    return {};
}

DataAsset* DataAssetCache::Load(std::string_view _path)
{
    CacheState& s = State();
    if (auto it = s.assets.find(_path); it != s.assets.end())
        return it->second.get();
    // A resource path loads the file it stands for, so both spellings give the same object.
    std::string resolved = Resolve(_path);
    // Recurses once at most: the resolved file exists, so the inner call resolves it to itself.
    // The asset is stored under that full path only, so the short spelling goes through Resolve
    // again on each call.
    if (!resolved.empty() && resolved != _path)
        return Load(resolved);
    // Inserts null right away, so each early return below leaves the failure on record and the
    // next Load of this path returns null without a second report.
    auto& slot = s.assets[std::string(_path)];
    if (!DataFolder::IsSafePath(_path))
    {
        DataErrors::Report({std::string(_path), "", "", "not a path inside the data folder"});
        return nullptr;
    }
    nlohmann::json document;
    if (!DataFolder::ReadJson(_path, document))
        return nullptr;
    std::unique_ptr<DataAsset> asset = Create(document, _path);
    if (!asset)
        return nullptr;
    // Cached before its fields are read, so assets that refer to each other resolve to one another.
    DataAsset* raw = asset.get();
    slot = std::move(asset);
    ReadFields(*raw, document, _path);
    return raw;
}

// False for a path that failed, as its entry holds null, and for a short spelling whose asset is
// stored under the full path.
bool DataAssetCache::IsLoaded(std::string_view _dataPath)
{
    auto it = State().assets.find(_dataPath);
    return it != State().assets.end() && it->second;
}

// Unlike Load, takes no short resource path and remembers no failure, so a broken file is reported
// on each call.
std::unique_ptr<DataAsset> DataAssetCache::ReadUncached(std::string_view _dataPath)
{
    if (!DataFolder::IsSafePath(_dataPath))
    {
        DataErrors::Report({std::string(_dataPath), "", "", "not a path inside the data folder"});
        return nullptr;
    }
    nlohmann::json document;
    if (!DataFolder::ReadJson(_dataPath, document))
        return nullptr;
    std::unique_ptr<DataAsset> asset = Create(document, _dataPath);
    if (asset)
        ReadFields(*asset, document, _dataPath);
    return asset;
}

void DataAssetCache::Clear()
{
    CacheState& s = State();
    // Null entries go with the map, so a failed path is tried and reported afresh after a reset.
    for (auto& [path, asset] : s.assets)
        if (asset)
            s.retired.push_back(std::move(asset));
    s.assets.clear();
}

} // namespace engine
