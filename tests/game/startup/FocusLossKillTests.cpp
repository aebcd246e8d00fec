// The game's own save at a focus loss, with a played record, killed at every file call the store makes
// in it: a restart reads the record saved before or the one this focus loss saved, never a mix.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "CutFileSystem.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreFileCalls.h"
#include "engine/services/CloudSaveService.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/GameManager.h"

namespace
{
namespace fs = std::filesystem;
using engine::PreferenceStore;

// A temporary folder with separate save and cloud parts, removed with everything in it when the
// object goes out of scope. The random number in the name keeps test runs going on at the same
// time apart.
struct Folder
{
    Folder()
    {
        std::random_device rd;
        path = fs::temp_directory_path() / ("dragrace-focuskill-" + std::to_string(rd()));
        fs::create_directories(path / "save");
        fs::create_directories(path / "cloud");
    }
    ~Folder()
    {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The files of the record alone: the store's, not the other services' logs in the same folder.
CutFileSystem::Image RecordFiles(const fs::path& _folder)
{
    CutFileSystem::Image image;
    // A prefix test, so files whose names add something to prefs.json are taken along with the
    // main one. They are part of the state a restart reads.
    for (auto& [name, data] : CutFileSystem::Read(_folder))
        if (name.rfind("prefs.json", 0) == 0)
            image[name] = data;
    return image;
}

// Puts the record back exactly as in the image. Matching files are removed first, because a cut
// save can leave ones the image does not have, and the next reopen would see them.
void PutRecordFiles(const fs::path& _folder, const CutFileSystem::Image& _image)
{
    for (const auto& entry : fs::directory_iterator(_folder))
        if (entry.path().filename().string().rfind("prefs.json", 0) == 0)
            fs::remove(entry.path());
    for (const auto& [name, data] : _image)
    {
        // Binary mode keeps the bytes as they are, where text mode may change line ends on some
        // platforms.
        std::ofstream out(_folder / name, std::ios::binary);
        out << data;
    }
}
} // namespace

// Works in three steps: save a baseline record, run one uncut save to count its file calls, then
// repeat that save once for each call, cut there, and reopen the store.
TEST(FocusLossKillTest, AKillAtAnyCallOfTheFocusLossSaveLeavesTheOldOrTheNewRecord)
{
    Folder folder;
    const fs::path save = folder.path / "save";
    // Declared after folder, so the host is destroyed first and the files are still there while it
    // shuts down.
    engine::TestHost host(engine::TestHost::Options{save, 1, false});
    engine::CloudSaveService::Instance().SetFolder(folder.path / "cloud");
    // A fixed clock keeps times in the record from differing between rounds, which compare it as
    // text.
    host.SetClock(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(host.Boot());
    // At most 900 frames, which is 15 seconds at 60 frames a second.
    for (int i = 0; i < 15 * 60 && !GameManager::Instance; ++i)
        host.Frames(1);
    ASSERT_NE(GameManager::Instance, nullptr);
    host.Frames(2);

    // A played record, saved once in full.
    SaveData::SetCoins(4350);
    SaveData::SetGems(12);
    engine::Engine::SendApplicationFocus(false);
    host.Frames(10);
    engine::Engine::SendApplicationFocus(true);
    const CutFileSystem::Image before = RecordFiles(save);
    ASSERT_TRUE(before.count("prefs.json"));
    const std::size_t entries = PreferenceStore::Keys().size();
    ASSERT_GT(entries, 50u) << "a full record";

    // One focus loss after more play, uncut, to count its calls.
    auto play = [&]
    {
        // The files must be back before Reopen, which reads them. The new coins and gems are then
        // in memory only, for the focus loss to save.
        PutRecordFiles(save, before);
        PreferenceStore::Reopen();
        SaveData::SetCoins(5100);
        SaveData::SetGems(9);
    };
    // Small writes make many places to cut. A file of 40,000 bytes is written in pieces of at most
    // 200, so about 200 calls, while one of 1,000 bytes would give 5 and is held at 16.
    const std::size_t largestWrite = std::max<std::size_t>(16, before.at("prefs.json").size() / 200);
    auto focusLoss = [&](CutFileSystem& _disk)
    {
        _disk.SetLargestWrite(largestWrite);
        const engine::StoreFileCalls calls = _disk.FileCalls();
        // The store gets a pointer to a local table, so it has to be reset before this lambda
        // returns.
        PreferenceStore::SetFileCalls(&calls);
        engine::Engine::SendApplicationFocus(false);
        host.Frames(10);
        engine::Engine::SendApplicationFocus(true);
        PreferenceStore::SetFileCalls(nullptr);
    };
    play();
    CutFileSystem counter(save);
    focusLoss(counter);
    const std::string newRecord = PreferenceStore::ToJson();
    const std::int64_t calls = counter.CallCount();
    // Guards the test itself: with few calls the loop below would pass while trying hardly any
    // cuts.
    ASSERT_GT(calls, 200);

    PutRecordFiles(save, before);
    PreferenceStore::Reopen();
    // Taken through Reopen and ToJson, the same way as the text after each cut, so that a
    // difference in formatting cannot look like a different record.
    const std::string oldText = PreferenceStore::ToJson();
    ASSERT_NE(oldText, newRecord);

    std::int64_t points = 0, old = 0, fresh = 0;
    for (std::int64_t cutAt = 0; cutAt < calls; ++cutAt)
    {
        SCOPED_TRACE("killed at call " + std::to_string(cutAt) + " of " + std::to_string(calls));
        play();
        CutFileSystem disk(save);
        disk.CutAt(cutAt);
        focusLoss(disk);
        // The record in memory does not depend on the cut. If it changed from round to round, the
        // comparison after the reopen would fail for a reason unrelated to the file.
        ASSERT_EQ(PreferenceStore::ToJson(), newRecord) << "the game saved the same record each time";
        // Cleared just before the reopen, so the message looked for below can come only from this
        // one.
        engine::Debug::ClearHistory();
        PreferenceStore::Reopen();
        const std::string after = PreferenceStore::ToJson();
        // The whole text is compared, so new coins beside old gems match neither record and fail.
        ASSERT_TRUE(after == oldText || after == newRecord);
        EXPECT_FALSE(engine::Debug::HistoryContains("went back to the record"));
        ++points;
        (after == newRecord ? fresh : old) += 1;
    }
    std::printf(
        "focus-loss kill points: %lld over a record of %zu entries (old record after %lld, new after %lld)\n",
        static_cast<long long>(points), entries, static_cast<long long>(old), static_cast<long long>(fresh));
    EXPECT_GE(points, 200);
    // Early cuts must leave the old record. How many end with the new one is printed but not
    // required.
    EXPECT_GT(old, 0);
}
