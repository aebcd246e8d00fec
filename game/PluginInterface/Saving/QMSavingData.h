#pragma once
#include <string>

#include "engine/reflect/DataAsset.h"
#include "game/PluginInterface/Saving/FirstSyncResolution.h"

// The cloud saving settings, a designer asset at the resource path "SavingSettings".
class QMSavingData : public engine::DataAsset
{
public:
    static constexpr const char* ResourcePath = "SavingSettings";
    static constexpr const char* DefaultCloudFileName = "qmsave";

    // The settings asset, or null when the build has none. The per-platform switches are settled from
    // the single old switch the first time the asset is read.
    static QMSavingData* Load();

    void Reflect(engine::Fields& _fields) override;

    // The saved game's name; an empty name means the default.
    std::string CloudFileName() const;

    FirstSyncResolution firstSyncResolution = FirstSyncResolution::PreferLocal;
    bool verboseLogging = false;
    bool useCloudSaveAndroid = true;
    bool useCloudSaveiOS = true;
    bool useCloudSave = true;
    bool splitCloudToggleMigrated = false;
    std::string cloudFileName = DefaultCloudFileName;

private:
    void MigrateSplitToggle();
};
