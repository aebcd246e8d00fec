// The cloud copy as the service gives it, and its merge. Up to a NUL byte is one copy, after it another.
// A copy that reads writes back as it reads; a merge holds each key once and merging it again changes
// nothing; merged into the local record it leaves a record that commits and reads back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "FuzzCheck.h"
#include "StoreWithoutSync.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/CloudSaveService.h"
#include "engine/testing/TestHost.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSavingAndroid.h"

namespace fs = std::filesystem;
using Snapshot = QMSavingAndroid::Snapshot;

namespace
{
std::string Text(const engine::CloudSaveBytes& _bytes)
{
    return std::string(_bytes.begin(), _bytes.end());
}

void CheckOnceEach(const std::vector<std::string>& _keys, const std::string& _what)
{
    FUZZ_CHECK(std::set<std::string>(_keys.begin(), _keys.end()).size() == _keys.size(), _what);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    static const fs::path saveDir =
        fs::temp_directory_path() / ("dragrace-fuzz-cloud-" + std::to_string(::getpid()));
    engine::TestHost host(engine::TestHost::Options{saveDir, 1, false});
    host.SetClock(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    CommitWithoutSync();

    const std::uint8_t* end = _data + _size;
    const std::uint8_t* split = std::find(_data, end, std::uint8_t{0});
    const Snapshot a = Snapshot::Parse(engine::CloudSaveBytes(_data, split));
    const Snapshot b =
        Snapshot::Parse(split == end ? engine::CloudSaveBytes() : engine::CloudSaveBytes(split + 1, end));

    const std::string written = Text(a.ToBytes());
    FUZZ_CHECK(Text(Snapshot::Parse(a.ToBytes()).ToBytes()) == written, written);
    FUZZ_CHECK(a.keys.size() == a.kinds.size() && a.keys.size() == a.ticks.size() &&
                   a.keys.size() == a.raws.size(),
               written);
    FUZZ_CHECK(a.tombKeys.size() == a.tombTicks.size(), written);

    const Snapshot merged = QMSavingAndroid::MergeSnapshots(a, b);
    const std::string mergedText = Text(merged.ToBytes());
    CheckOnceEach(merged.keys, mergedText);
    CheckOnceEach(merged.tombKeys, mergedText);
    FUZZ_CHECK(Text(QMSavingAndroid::MergeSnapshots(merged, merged).ToBytes()) == mergedText, mergedText);

    engine::PreferenceStore::SetString("Name", "Rex");
    engine::PreferenceStore::SetInt("Coins", 100);
    QMSaveMetadata::SetEntry("Coins", QMSaveStorage::Int, 600000000000000000);
    QMSavingAndroid::MergeIntoLocal(merged, (_size & 1) != 0);
    QMSaveMetadata::Flush();
    const std::string local = engine::PreferenceStore::ToJson();
    FUZZ_CHECK(engine::PreferenceStore::Save(), "the merged record commits");
    engine::PreferenceStore::Reopen();
    FUZZ_CHECK(engine::PreferenceStore::ToJson() == local, local);
    return 0;
}
