#pragma once
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreFileCalls.h"

// Commits as usual but without waiting for the disk: what a fuzz target looks at is the record, not its
// survival of a power cut, and a sync per input would slow the run a hundredfold.
inline void CommitWithoutSync()
{
    static const engine::StoreFileCalls calls = []
    {
        engine::StoreFileCalls c = engine::StoreFileCalls::System();
        c.fsync = [](int) { return 0; };
        return c;
    }();
    engine::PreferenceStore::SetFileCalls(&calls);
}
