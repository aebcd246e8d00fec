#pragma once

// Commits and wipes of the whole local record.
class QMSaveUtility
{
public:
    QMSaveUtility() = delete;

    // Writes "QMSave.Meta" when the write times changed, then commits the preference store to disk.
    // False, with a warning, when the disk refused the commit: the record stays in memory and goes to
    // disk at the next save.
    static bool SaveAll();
    // Deletes the entry of every key bound in this run (keys never bound keep theirs), empties both maps
    // of write times and deletion marks and forgets every cached value, then commits the store to disk.
    static void ClearAllLocal();
    // Forgets the write times and every cached value, so both are loaded again on next use.
    static void InvalidateCachesOnPlayStart();
};
