#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/DataAsset.h"

namespace engine
{

// Every data asset loaded so far, one per file, so two references to one file share one object.
// A data asset file: {"type": "Car", "fields": { ... }}. A path is the file's path in the data folder
// ("Resources/Cars/Apex500.asset.json"), or a resource path as Resources takes it ("Cars/Apex500"),
// which means data/Resources/Cars/Apex500.asset.json (or .material.json).
class DataAssetCache
{
public:
    // Null (reported once to DataErrors) when the file is missing, broken or of an unknown type.
    static DataAsset* Load(std::string_view _dataPath);
    template <class T> static T* Load(std::string_view _dataPath)
    {
        return dynamic_cast<T*>(Load(_dataPath));
    }
    static bool IsLoaded(std::string_view _dataPath);
    // The file a path names, or empty when it names none.
    static std::string Resolve(std::string_view _path);

    // Reads a data asset of its own, outside the cache (the asset loader owns what it loads).
    static std::unique_ptr<DataAsset> ReadUncached(std::string_view _dataPath);

    // Forgets every asset. Objects already handed out stay allocated until the program ends, so a
    // pointer kept somewhere across an engine reset does not dangle.
    static void Clear();

private:
    static std::unique_ptr<DataAsset> Create(const nlohmann::json& _document, std::string_view _dataPath);
    static void ReadFields(DataAsset& _asset, const nlohmann::json& _document, std::string_view _dataPath);
};

} // namespace engine
