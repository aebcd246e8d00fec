#pragma once

// Commits and wipes of the whole local record.
class QMSaveUtility
{
public:
    QMSaveUtility() = delete;

    // Writes "QMSave.Meta" when the write times changed, then commits the preference store to disk.
    static void SaveAll();
    // Deletes the player's record: every key bound in this run and every key the write times know
    // (values bound lazily, such as unlock flags, are wiped too), each with a deletion mark so an older
    // cloud copy cannot bring it back. Other entries of the store stay. Commits to disk.
    static void ClearAllLocal();
    // Forgets the write times and every cached value, so both are loaded again on next use.
    static void InvalidateCachesOnPlayStart();
};
