#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/DataAsset.h"

namespace engine
{

// Every data asset loaded so far, one per path, so two references to one path share one object.
// A data asset file: {"type": "Car", "fields": { ... }}. Paths are relative to the data folder
// ("Resources/Cars/Apex500.asset.json").
class DataAssetCache
{
public:
    // Null (reported once to DataErrors) when the file is missing, broken or of an unknown type.
    static DataAsset* Load(std::string_view _dataPath);
    template <class T> static T* Load(std::string_view _dataPath) { return dynamic_cast<T*>(Load(_dataPath)); }
    static bool IsLoaded(std::string_view _dataPath);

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
