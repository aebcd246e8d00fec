// The preference file as the disk gives it: whatever loads, a commit writes back and a restart reads the
// same entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "StoreWithoutSync.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

// The store is shared by the whole process, so each input starts with an emptied folder and ends
// with a Reset.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    // Set up once per process; the process id in the name keeps parallel runs out of each other's
    // files.
    static const fs::path folder = []
    {
        engine::Debug::SetEchoToStderr(false);
        fs::path dir = fs::temp_directory_path() / ("dragrace-fuzz-prefs-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir;
    }();
    std::error_code ec;
    // Clears everything, not just prefs.json, so nothing an earlier input left beside it can
    // affect this one.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
    const fs::path file = folder / "prefs.json";
    {
        // The inner scope closes the stream, so the bytes are written out before Open reads the
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(_data), static_cast<std::streamsize>(_size));
    }
    engine::Debug::ClearHistory();
    CommitWithoutSync();
    PreferenceStore::Open(file);
    // Taken before the commit, as the text the reopened store has to match.
    const std::string read = PreferenceStore::ToJson();
    FUZZ_CHECK(PreferenceStore::Save(), "a commit of what was read");
    PreferenceStore::Reopen();
    FUZZ_CHECK(PreferenceStore::ToJson() == read, "the committed record reads back as it was read: " + read);
    PreferenceStore::Reset();
    return 0;
}
