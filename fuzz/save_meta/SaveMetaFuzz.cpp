// The write-time metadata entry ("QMSave.Meta") as the store holds it: whatever reads, written back and
// read again gives the same maps.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/TestHost.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    // Built once per process; the process id in the name keeps fuzzers running side by side out of
    // each other's saves.
    static const fs::path saveDir =
        fs::temp_directory_path() / ("dragrace-fuzz-meta-" + std::to_string(::getpid()));
    engine::TestHost host(engine::TestHost::Options{saveDir, 1, false});
    const std::string key(QMSaveMetadata::PrefsKey);

    engine::PreferenceStore::SetString(key, std::string(reinterpret_cast<const char*>(_data), _size));
    // Entries must come from the text just stored, not from maps read for an earlier input.
    QMSaveMetadata::Unload();
    const std::size_t entries = QMSaveMetadata::Entries().size();
    const std::size_t marks = QMSaveMetadata::Tombstones().size();
    // A write time takes at least one byte of text, so an empty input must give neither entries
    // nor tombstones.
    FUZZ_CHECK(entries + marks <= _size, "no more write times than the text can hold");
    const std::string blob = QMSaveMetadata::Blob();

    engine::PreferenceStore::SetString(key, blob);
    QMSaveMetadata::Unload();
    FUZZ_CHECK(QMSaveMetadata::Entries().size() == entries && QMSaveMetadata::Tombstones().size() == marks,
               blob);
    // The counts alone would miss a changed key or time; comparing the whole text catches both.
    FUZZ_CHECK(QMSaveMetadata::Blob() == blob, blob + " then " + QMSaveMetadata::Blob());
    return 0;
}
