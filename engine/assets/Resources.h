#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/DataAsset.h"

namespace engine
{

class Prefab;

// Assets under data/Resources/, by resource path without extension: Load("SavingSettings") reads
// data/Resources/SavingSettings.asset.json (or .material.json). Data assets come from the shared cache,
// so Resources and references in data give the same object for one file.
class Resources
{
public:
    // Null when there is no such asset (or, for Load<T>, when it is not a T).
    static DataAsset* Load(std::string_view _path);
    template <class T> static T* Load(std::string_view _path) { return Checked<T>(Load(_path), _path); }

    // Every asset directly in the folder (not in its sub-folders), sorted by asset name.
    static std::vector<DataAsset*> LoadAll(std::string_view _folder);
    template <class T> static std::vector<T*> LoadAll(std::string_view _folder)
    {
        std::vector<T*> out;
        for (DataAsset* asset : LoadAll(_folder))
            if (T* typed = dynamic_cast<T*>(asset))
                out.push_back(typed);
        return out;
    }

    // data/Resources/<path>.prefab.json, loaded once and kept.
    static Prefab* LoadPrefab(std::string_view _path);

    // The data-folder path of a resource's file, or empty when none exists.
    static std::string DataPathOf(std::string_view _path);

    static void Reset();

private:
    template <class T> static T* Checked(DataAsset* _asset, std::string_view _path)
    {
        T* typed = dynamic_cast<T*>(_asset);
        if (_asset && !typed)
            ReportWrongType(*_asset, _path, typeid(T));
        return typed;
    }
    static void ReportWrongType(const DataAsset& _asset, std::string_view _path,
                                const std::type_info& _wanted);
};

} // namespace engine
