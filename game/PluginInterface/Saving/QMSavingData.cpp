/*
 * Supplies the cloud saving settings from their asset and brings the older single switch over to
 * the per-platform ones on the way out of Load.
 */
#include "game/PluginInterface/Saving/QMSavingData.h"

#include "engine/assets/Resources.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{
const engine::DataAssetRegistration<QMSavingData> registration("QMSavingData");
}

QMSavingData* QMSavingData::Load()
{
    auto* data = engine::Resources::Load<QMSavingData>(ResourcePath);
    // Runs on each load, before a caller can see the switches; the flag turns repeats into no-ops.
    if (data)
        data->MigrateSplitToggle();
    return data;
}

void QMSavingData::Reflect(engine::Fields& _fields)
{
    _fields.Field("firstSyncResolution", firstSyncResolution);
    _fields.Field("verboseLogging", verboseLogging);
    _fields.Field("useCloudSaveAndroid", useCloudSaveAndroid);
    _fields.Field("useCloudSaveiOS", useCloudSaveiOS);
    _fields.Field("useCloudSave", useCloudSave);
    _fields.Field("splitCloudToggleMigrated", splitCloudToggleMigrated);
    _fields.Field("cloudFileName", cloudFileName);
}

std::string QMSavingData::CloudFileName() const
{
    return cloudFileName.empty() ? DefaultCloudFileName : cloudFileName;
}

void QMSavingData::MigrateSplitToggle()
{
    if (splitCloudToggleMigrated)
        return;
    // With useCloudSave false and the flag unset, both switches become false. The flag then keeps
    // later per-platform choices from being overwritten.
    useCloudSaveAndroid = useCloudSave;
    useCloudSaveiOS = useCloudSave;
    splitCloudToggleMigrated = true;
}
