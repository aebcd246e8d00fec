#pragma once
#include <string>

namespace engine
{

class Fields;

// Points at a loadable asset: an identifier and the runtime key the loader resolves. The runtime key
// is the asset's file path under data/, e.g. "Prefabs/Cars/Apex500.prefab.json" or
// "Materials/Red.material.json". In data: {"assetGUID": "...", "runtimeKey": "..."}.
struct AssetReference
{
    std::string assetGUID;
    std::string runtimeKey;

    // A key the loader can look up: non-empty, relative, and not leaving data/.
    bool RuntimeKeyIsValid() const;

    void Reflect(Fields& _fields);
    bool operator==(const AssetReference&) const = default;
};

} // namespace engine
