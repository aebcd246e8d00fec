#include "game/PluginInterface/Saving/QMSaveUtility.h"

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"

bool QMSaveUtility::SaveAll()
{
    QMSaveMetadata::Flush();
    if (engine::PreferenceStore::Save())
        return true;
    // Everything stays in the store's memory, the write times included, so the next save point writes it.
    engine::Debug::LogWarning("QMSave:: the record could not be written to disk; it is kept and written at "
                              "the next save");
    return false;
}

void QMSaveUtility::ClearAllLocal()
{
    for (QMSaveBase* value : QMSaveRegistry::All())
        engine::PreferenceStore::DeleteKey(value->Key());
    QMSaveMetadata::Clear();
    QMSaveRegistry::InvalidateAll();
    // "QMSave.Meta" itself is rewritten, empty, at the next flush.
    if (!engine::PreferenceStore::Save())
        engine::Debug::LogWarning("QMSave:: the wiped record could not be written to disk; it is written at "
                                  "the next save");
}

void QMSaveUtility::InvalidateCachesOnPlayStart()
{
    QMSaveMetadata::Unload();
    QMSaveRegistry::InvalidateAll();
}
