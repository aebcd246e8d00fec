/*
 * Times PreferenceStore::Save on a store of fixed content in a temporary folder. The store is
 * opened and filled once before the timed loop, so only the commits are measured, and it is reset
 * before its folder is removed.
 */
#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
using engine::PreferenceStore;

// A full commit of a store about the size of a long-played record: ints, floats and string blobs.
void BM_CommitStoreOf2000Entries(benchmark::State& _state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "dragrace-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
    {
        _state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path folder = pattern;
    engine::Debug::SetEchoToStderr(false);
    PreferenceStore::Open(folder / "prefs.json");
    for (int i = 0; i < 2000; ++i)
    {
        std::string key = "Car" + std::to_string(i) + "SaveData";
        // Spreads the three kinds evenly: 667 ints, 667 floats and 666 strings. The keys differ by
        // i, so no entry overwrites another.
        switch (i % 3)
        {
        case 0:
            PreferenceStore::SetInt(key, i * 7919);
            break;
        case 1:
            PreferenceStore::SetFloat(key, static_cast<float>(i) / 7.0f);
            break;
        default:
            PreferenceStore::SetString(
                key, "{\"rims\":[1,2,3],\"paint\":\"#FF00AA\",\"n\":" + std::to_string(i) + "}");
        }
    }
    for (auto _ : _state)
    {
        if (!PreferenceStore::Save())
        {
            // SkipWithError only marks the run as failed, so the break is needed to leave the loop
            // and still reach the cleanup.
            _state.SkipWithError("commit failed");
            break;
        }
    }
    PreferenceStore::Reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_CommitStoreOf2000Entries)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
