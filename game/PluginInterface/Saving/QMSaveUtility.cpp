#include "game/PluginInterface/Saving/QMSaveUtility.h"

#include <set>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

void QMSaveUtility::SaveAll()
{
    QMSaveMetadata::Flush();
    engine::PreferenceStore::Save();
}

void QMSaveUtility::ClearAllLocal()
{
    std::set<std::string> cloudKeys;
    for (const auto& [key, entry] : QMSaveMetadata::Entries())
        cloudKeys.insert(key);
    for (QMSaveBase* value : QMSaveRegistry::All())
        if (value->SaveToCloud())
            cloudKeys.insert(value->Key());

    for (QMSaveBase* value : QMSaveRegistry::All())
        engine::PreferenceStore::DeleteKey(value->Key());
    for (const std::string& key : cloudKeys)
        engine::PreferenceStore::DeleteKey(key);

    QMSaveMetadata::Clear();
    for (const std::string& key : cloudKeys)
        QMSaveMetadata::MarkDeleted(key);
    QMSaveRegistry::InvalidateAll();
    // The write times go to disk with the wipe, so a run that ends before the next commit keeps no stale
    // ones.
    QMSaveMetadata::Flush();
    engine::PreferenceStore::Save();
}

void QMSaveUtility::InvalidateCachesOnPlayStart()
{
    QMSaveMetadata::Unload();
    QMSaveRegistry::InvalidateAll();
}
