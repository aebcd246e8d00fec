/*
 * Checks that the preference store keeps its values in memory until Save writes them to
 * prefs.json, and that damage or an interrupted commit never leaves a mixed record. The store is
 * reached through static calls, so the tests share it and the fixture resets it around each one.
 * Reopen plays the part of a restart: it drops what is in memory and reads the file again. The
 * kill and power-cut tests first run one commit through CutFileSystem to count its calls, then
 * repeat the commit from the same folder contents with a cut at each call and compare what Reopen
 * finds with the old and the new record.
 */
#include "CutFileSystem.h"
#include "PrefsTestFolder.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SaveFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreFileCalls.h"

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>

namespace
{
namespace fs = std::filesystem;
using engine::Debug;
using engine::LogLevel;
using engine::PreferenceStore;

class PreferenceStoreTest : public ::testing::Test
{
protected:
    // The folder is set before the store is reset, so a store opened from here on works in this
    // test's folder. The history is cleared last, so that nothing logged by the earlier steps is
    // counted by the test.
    void SetUp() override
    {
        Debug::SetEchoToStderr(false);
        engine::SaveFolder::SetPath(folder.Path());
        PreferenceStore::Reset();
        Debug::ClearHistory();
    }

    // This runs before the fixture's members are destroyed, so the store and the save folder let
    // go of the path while the folder still exists.
    void TearDown() override
    {
        PreferenceStore::Reset();
        engine::SaveFolder::Reset();
    }

    fs::path File() const { return folder.Path() / "prefs.json"; }

    // Counts only entries at error level since the history was last cleared. A warning or a note
    // with the same text does not count, so tests look for those with HistoryContains instead.
    static std::size_t ErrorsContaining(const std::string& _text)
    {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : Debug::History())
            if (entry.level == LogLevel::Error && entry.message.find(_text) != std::string::npos)
                ++count;
        return count;
    }

    PrefsTestFolder folder;
};

TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyThroughSave)
{
    EXPECT_EQ(PreferenceStore::FilePath(), File());
    PreferenceStore::SetInt("Coins", 2000);
    PreferenceStore::SetFloat("Volume", 0.5f);
    PreferenceStore::SetString("Name", "Rex");
    EXPECT_FALSE(fs::exists(File()));
    // Nothing was saved, so reopening must lose all three values rather than write them out first.
    PreferenceStore::Reopen();
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_TRUE(PreferenceStore::Keys().empty());

    PreferenceStore::SetInt("Coins", 2000);
    PreferenceStore::SetFloat("Volume", 0.5f);
    PreferenceStore::SetString("Name", "Rex");
    EXPECT_TRUE(PreferenceStore::Save());
    EXPECT_EQ(PreferenceStore::SaveCount(), 1);
    // These two changes come after the save, so the reopen below must undo both: Coins is 2000
    // again, not 1, and Name is back.
    PreferenceStore::SetInt("Coins", 1);
    PreferenceStore::DeleteKey("Name");
    PreferenceStore::Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 2000);
    EXPECT_EQ(PreferenceStore::GetFloat("Volume"), 0.5f);
    EXPECT_EQ(PreferenceStore::GetString("Name"), "Rex");
    // Keys come back sorted, not in the order they were set, which was Coins, Volume, Name.
    EXPECT_EQ(PreferenceStore::Keys(), (std::vector<std::string>{"Coins", "Name", "Volume"}));

    PreferenceStore::DeleteKey("Coins");
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reopen();
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    EXPECT_TRUE(PreferenceStore::HasKey("Name"));

    // Deleting everything is also a change in memory only. The first reopen brings Name back, and
    // only the deletion followed by a save lasts.
    PreferenceStore::DeleteAll();
    PreferenceStore::Reopen();
    EXPECT_TRUE(PreferenceStore::HasKey("Name"));
    PreferenceStore::DeleteAll();
    EXPECT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reopen();
    EXPECT_TRUE(PreferenceStore::Keys().empty());
    EXPECT_EQ(ErrorsContaining(""), 0u);
}

TEST_F(PreferenceStoreTest, ReadsGiveTheDefaultForAbsentKeysAndOtherKinds)
{
    EXPECT_EQ(PreferenceStore::GetInt("Missing", 7), 7);
    EXPECT_EQ(PreferenceStore::GetFloat("Missing", 1.5f), 1.5f);
    EXPECT_EQ(PreferenceStore::GetString("Missing", "none"), "none");
    EXPECT_EQ(PreferenceStore::KindOf("Missing"), std::nullopt);

    // The text "5" could be read as a number, but the store does not convert between kinds: asking
    // for another kind gives the caller's default, just as for an absent key.
    PreferenceStore::SetString("Tier", "5");
    EXPECT_EQ(PreferenceStore::GetInt("Tier", -1), -1);
    EXPECT_EQ(PreferenceStore::GetFloat("Tier", -1.0f), -1.0f);
    EXPECT_EQ(PreferenceStore::KindOf("Tier"), PreferenceStore::Kind::String);

    // Setting a key again replaces its kind along with its value. Not even int to float is
    // converted, so GetFloat gives -1 here and not 5.
    PreferenceStore::SetInt("Tier", 5);
    EXPECT_EQ(PreferenceStore::GetString("Tier", "x"), "x");
    EXPECT_EQ(PreferenceStore::GetFloat("Tier", -1.0f), -1.0f);
    EXPECT_EQ(PreferenceStore::GetInt("Tier"), 5);
    EXPECT_EQ(PreferenceStore::KindOf("Tier"), PreferenceStore::Kind::Int);

    PreferenceStore::SetFloat("Tier", 5.0f);
    EXPECT_EQ(PreferenceStore::GetInt("Tier", -1), -1);
    EXPECT_EQ(PreferenceStore::KindOf("Tier"), PreferenceStore::Kind::Float);
}

TEST_F(PreferenceStoreTest, EveryValueSurvivesACommitExactly)
{
    const float floats[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            7.038531e-26f, // parsing its shortest text through double rounds wrongly
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    const int ints[] = {0, -1, 2000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // The last pair passes its lengths, 10 and 3, because a string built from the pointer alone
    // would end at the zero byte and the test would lose what follows it.
    const std::pair<std::string, std::string> strings[] = {
        {"", "empty key"},
        {"#FF00AAPaintSave", ""},
        {"QMSave.Meta", R"({"keys":["Coins"],"kinds":[0],"ticks":[638000000000000000]})"},
        {"quotes \" and \\ slashes", "line one\nline two\ttab"},
        {"Ünïcødé ключ", "日本語 🚗"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)}};

    for (std::size_t i = 0; i < std::size(floats); ++i)
        PreferenceStore::SetFloat("f" + std::to_string(i), floats[i]);
    // NaN is kept out of the table because its check is isnan, not equality of bits.
    PreferenceStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < std::size(ints); ++i)
        PreferenceStore::SetInt("i" + std::to_string(i), ints[i]);
    for (const auto& [key, value] : strings)
        PreferenceStore::SetString(key, value);
    ASSERT_TRUE(PreferenceStore::Save());
    PreferenceStore::Reopen();

    // Bits are compared instead of values because -0.0f == 0.0f is true, so a lost sign would go
    // unseen.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PreferenceStore::GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("nan")));
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PreferenceStore::GetInt("i" + std::to_string(i)), ints[i]);
    for (const auto& [key, value] : strings)
        EXPECT_EQ(PreferenceStore::GetString(key, "absent"), value) << key;
    EXPECT_EQ(ErrorsContaining(""), 0u);

    // The file is for people too: a float is written in its shortest form.
    nlohmann::json file = nlohmann::json::parse(PrefsTestFolder::ReadText(File()));
    EXPECT_EQ(file["format"], "dragrace-prefs");
    EXPECT_EQ(file["version"], 1);
    // 0.1f widened to double would print as 0.10000000149011612. The file must hold 0.1, which
    // still reads back as the same float.
    EXPECT_EQ(file["entries"]["f0"].dump(), R"({"kind":"float","value":0.1})");
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsStillCommitted)
{
    // The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD, the bytes EF BF BD, so the
    // commit goes through and only that character is lost, not the entry or its neighbours.
    PreferenceStore::SetString("Name", "Rex\xff");
    PreferenceStore::SetInt("Coins", 5);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(Debug::HistoryContains("not valid UTF-8"));
    PreferenceStore::Reopen();
    EXPECT_EQ(PreferenceStore::GetString("Name"), "Rex\xEF\xBF\xBD");
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 5);
}

// Each file a crash, a full disk or a hand edit could leave behind.
TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    // Only one commit is made, so there is no earlier record to go back to and each damaged file
    // below has to end in an empty store.
    PreferenceStore::SetInt("Coins", 2000);
    PreferenceStore::SetString("Name", "Rex");
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string good = PrefsTestFolder::ReadText(File());

    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\xff", 10)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"another format", R"({"format":"other","version":1,"entries":{}})"},
        {"newer version", R"({"format":"dragrace-prefs","version":2,"entries":{}})"},
        {"no entries", R"({"format":"dragrace-prefs","version":1})"}};

    int n = 0;
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        // The number is raised before use because the first file set aside is called .corrupt-1.
        // The seven cases therefore end at .corrupt-7, each with its own text.
        ++n;
        PrefsTestFolder::WriteText(File(), text);
        Debug::ClearHistory();
        PreferenceStore::Reopen();
        EXPECT_TRUE(PreferenceStore::Keys().empty());
        EXPECT_EQ(ErrorsContaining(File().string()), 1u);
        // Earlier evidence is never overwritten.
        fs::path evidence = File().string() + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(PrefsTestFolder::ReadText(evidence), text);
        // The file was moved, not copied, so the next start does not find the same damage and
        // report it again.
        EXPECT_FALSE(fs::exists(File()));
    }
    EXPECT_TRUE(fs::exists(File().string() + ".corrupt-1"));

    // The store carries on: the next commit writes a fresh, readable file.
    PreferenceStore::SetInt("Coins", 5);
    ASSERT_TRUE(PreferenceStore::Save());
    Debug::ClearHistory();
    PreferenceStore::Reopen();
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 5);
    EXPECT_EQ(ErrorsContaining(""), 0u);
}

TEST_F(PreferenceStoreTest, MalformedEntriesAreLeftOutAndTheRestIsKept)
{
    // Whole is kept because a JSON integer is a valid float value. Huge is 2^32, beyond int, Half
    // is not a whole number, and Overflow is above the largest float, about 3.4e38. BeyondDouble
    // and BeyondInt do not even fit a double, yet they may cost only their own entries and not the
    // whole file.
    const std::string text = R"({"format":"dragrace-prefs","version":1,"entries":{
        "Coins": {"kind":"int","value":2000},
        "Name": {"kind":"string","value":"Rex"},
        "Volume": {"kind":"float","value":0.25},
        "Whole": {"kind":"float","value":3},
        "Huge": {"kind":"int","value":4294967296},
        "Half": {"kind":"int","value":2.5},
        "Overflow": {"kind":"float","value":1e39},
        "BeyondDouble": {"kind":"float","value":1e309},
        "BeyondInt": {"kind":"int","value":-1e400},
        "Bool": {"kind":"bool","value":true},
        "NumberAsString": {"kind":"string","value":12},
        "NoValue": {"kind":"int"},
        "NotAnObject": 5}})";
    PrefsTestFolder::WriteText(File(), text);
    PreferenceStore::Reopen();

    EXPECT_EQ(PreferenceStore::Keys(), (std::vector<std::string>{"Coins", "Name", "Volume", "Whole"}));
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 2000);
    EXPECT_EQ(PreferenceStore::GetString("Name"), "Rex");
    EXPECT_EQ(PreferenceStore::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PreferenceStore::GetFloat("Whole"), 3.0f);
    // Thirteen entries less the four kept make nine.
    EXPECT_EQ(ErrorsContaining("9 malformed entries"), 1u);
    // The message names some of the entries and counts the rest: with nine left out and "4 more",
    // five are named, and these two are the last of them.
    EXPECT_EQ(ErrorsContaining("'BeyondDouble', 'BeyondInt' and 4 more"), 1u);
    // The next commit drops the damaged entries, so the file as it was is kept beside it.
    EXPECT_EQ(PrefsTestFolder::ReadText(File().string() + ".corrupt-1"), text);
}

TEST_F(PreferenceStoreTest, AKillDuringCommitLeavesTheOldRecord)
{
    PreferenceStore::SetInt("Coins", 2000);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = PrefsTestFolder::ReadText(File());

    // What a process killed before the rename leaves: a temporary file, complete or not.
    const fs::path temp = File().string() + ".tmp";
    // The first text is a complete, valid record with Coins at 1. A store that took over a
    // finished temporary file would read 1, so this shows that only the rename makes a record
    // count.
    for (const std::string& partial :
         {std::string(
              R"({"format":"dragrace-prefs","version":1,"entries":{"Coins":{"kind":"int","value":1}}})"),
          std::string(R"({"format":"dragrace-pr)")})
    {
        PrefsTestFolder::WriteText(temp, partial);
        Debug::ClearHistory();
        PreferenceStore::Reopen();
        EXPECT_EQ(PreferenceStore::GetInt("Coins"), 2000);
        EXPECT_EQ(PrefsTestFolder::ReadText(File()), before);
        // The leftover is removed on opening. That is logged with its path but not as an error,
        // since the committed record is intact.
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_EQ(ErrorsContaining(""), 0u);
        EXPECT_TRUE(Debug::HistoryContains(temp.string()));
    }
}

// A record of every kind of entry, about 90 of them. _generation changes some.
void FillRecord(int _generation)
{
    // Thirty cars with three entries each, and Coins, make 91. Stage, Best and Coins change with
    // each generation, while Car0Paint stays Paint0 in all of them, so a commit has both changed
    // and unchanged entries.
    for (int i = 0; i < 30; ++i)
    {
        const std::string key = "Car" + std::to_string(i);
        PreferenceStore::SetInt(key + "Stage", (i + _generation) % 6);
        PreferenceStore::SetFloat(key + "Best",
                                  10.0f + static_cast<float>(i) / 7.0f + static_cast<float>(_generation));
        PreferenceStore::SetString(key + "Paint", "Paint" + std::to_string(i * (_generation + 1)));
    }
    PreferenceStore::SetInt("Coins", 1000 * (_generation + 1));
    // Generation 1 has 90 entries and generation 2 sets the key again, so the commits under test
    // cover a removed entry and an added one as well as changed values.
    if (_generation % 2 == 1)
        PreferenceStore::DeleteKey("Car7Paint");
}

// The whole commit of a full record killed at every call it makes: the store restarted afterwards reads
// the record committed before or the new one, never a mix, an empty record or the backup.
TEST_F(PreferenceStoreTest, AKillAtAnyCallOfACommitLeavesTheOldOrTheNewRecord)
{
    // Generation 0 commits with no record before it, so there the old record is the empty store.
    // Generations 1 and 2 follow one and two full commits.
    std::int64_t points = 0, old = 0, fresh = 0;
    for (int generation = 0; generation < 3; ++generation)
    {
        // The record before this commit, committed in full.
        fs::remove(File());
        // The backup goes as well, or one left by the last generation could be there at the start
        // of this one.
        fs::remove(File().string() + ".bak");
        for (int g = 0; g < generation; ++g)
        {
            FillRecord(g);
            ASSERT_TRUE(PreferenceStore::Save());
        }
        // Every round below starts from this image, so the commit makes the same calls each time
        // and a call number means the same step.
        const CutFileSystem::Image before = CutFileSystem::Read(folder.Path());
        PreferenceStore::Reopen();
        // Taken after a reopen, so it is the record as read from the disk, which is what the
        // rounds compare against.
        const std::string oldRecord = PreferenceStore::ToJson();
        FillRecord(generation);
        const std::string newRecord = PreferenceStore::ToJson();

        // A run without a cut, made to learn how many calls the commit takes. The write limit must
        // equal the one in the rounds below, or the call numbers would not match.
        CutFileSystem counter(folder.Path());
        counter.SetLargestWrite(48);
        const engine::StoreFileCalls counting = counter.FileCalls();
        PreferenceStore::SetFileCalls(&counting);
        ASSERT_TRUE(PreferenceStore::Save());
        // The store was given the address of a local object, so it is taken away before that
        // object goes out of scope.
        PreferenceStore::SetFileCalls(nullptr);
        const std::int64_t calls = counter.CallCount();
        // Small writes are what give the test its many cut points. If the record went out in a few
        // calls, the loop below would pass while checking little.
        ASSERT_GT(calls, 100);

        // Calls are numbered from 0: with 120 calls the cuts are 0 to 119, and a cut at 120 would
        // never be reached.
        for (std::int64_t cutAt = 0; cutAt < calls; ++cutAt)
        {
            SCOPED_TRACE("generation " + std::to_string(generation) + ", killed at call " +
                         std::to_string(cutAt));
            // The order matters: the folder is put back first, then the store rereads it and drops
            // the last round's values, and only then are the new ones set.
            CutFileSystem::Write(folder.Path(), before);
            PreferenceStore::Reopen();
            FillRecord(generation);
            CutFileSystem disk(folder.Path());
            disk.SetLargestWrite(48);
            disk.CutAt(cutAt);
            const engine::StoreFileCalls cutCalls = disk.FileCalls();
            PreferenceStore::SetFileCalls(&cutCalls);
            const bool committed = PreferenceStore::Save();
            // The restart has to use the real file calls, because after the cut those of the disk
            // object fail every time.
            PreferenceStore::SetFileCalls(nullptr);
            Debug::ClearHistory();
            PreferenceStore::Reopen();
            const std::string after = PreferenceStore::ToJson();
            ASSERT_TRUE(after == oldRecord || after == newRecord);
            // The last call at least fails in every round, yet Save must return true whenever the
            // new record can be read. A failure after the new record is in place must therefore
            // not be reported as a failed commit.
            EXPECT_EQ(after == newRecord, committed) << "the record on disk is the one the commit reported";
            // The backup can hold the old record too, so falling back to it would pass the
            // comparison above and hide a damaged main file.
            EXPECT_FALSE(Debug::HistoryContains("went back to the record"));
            ++points;
            (after == newRecord ? fresh : old) += 1;
        }
    }
    std::printf("kill points: %lld (old record after %lld, new record after %lld)\n",
                static_cast<long long>(points), static_cast<long long>(old), static_cast<long long>(fresh));
    EXPECT_GE(points, 200);
    // Both outcomes must occur, which shows that the cuts fall on both sides of the step that puts
    // the new record in place.
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0);
}

// The power cut at every call of the commit of a full record: only synced data and name changes whose
// folder was synced are on the disk when the power comes back (or, on a file system that writes every
// name change, synced data under the names the process left). Either way the record read is the one
// committed before or the new one.
TEST_F(PreferenceStoreTest, APowerCutAtAnyCallOfACommitLeavesTheOldOrTheNewRecord)
{
    std::int64_t points = 0, old = 0, fresh = 0;
    for (int generation = 0; generation < 3; ++generation)
    {
        fs::remove(File());
        fs::remove(File().string() + ".bak");
        for (int g = 0; g < generation; ++g)
        {
            FillRecord(g);
            ASSERT_TRUE(PreferenceStore::Save());
        }
        const CutFileSystem::Image before = CutFileSystem::Read(folder.Path());
        PreferenceStore::Reopen();
        const std::string oldRecord = PreferenceStore::ToJson();
        FillRecord(generation);
        const std::string newRecord = PreferenceStore::ToJson();

        CutFileSystem counter(folder.Path());
        counter.SetLargestWrite(48);
        const engine::StoreFileCalls counting = counter.FileCalls();
        PreferenceStore::SetFileCalls(&counting);
        ASSERT_TRUE(PreferenceStore::Save());
        PreferenceStore::SetFileCalls(nullptr);
        const std::int64_t calls = counter.CallCount();
        ASSERT_GT(calls, 100);

        // One round more than in the kill test: at cutAt == calls the commit runs to its end and
        // the power fails afterwards.
        for (std::int64_t cutAt = 0; cutAt <= calls; ++cutAt)
            for (bool namesWritten : {false, true})
            {
                SCOPED_TRACE("generation " + std::to_string(generation) + ", power cut at call " +
                             std::to_string(cutAt) + (namesWritten ? ", names written" : ""));
                CutFileSystem::Write(folder.Path(), before);
                PreferenceStore::Reopen();
                FillRecord(generation);
                // Created after the folder is restored and before the save, because what it finds
                // there counts as already on the disk.
                CutFileSystem disk(folder.Path());
                disk.SetLargestWrite(48);
                // -1 means no cut.
                disk.CutAt(cutAt == calls ? -1 : cutAt);
                const engine::StoreFileCalls cutCalls = disk.FileCalls();
                PreferenceStore::SetFileCalls(&cutCalls);
                // The result is not compared in the cut rounds: a name change whose folder was not
                // yet synced may or may not have reached the disk, so either record is right.
                PreferenceStore::Save();
                PreferenceStore::SetFileCalls(nullptr);

                // The system has really carried out the calls before the cut, so the folder holds
                // more than a power cut would leave. It is replaced by what the model says was
                // kept. With names written, a commit that renamed before syncing its data would
                // show here as a short or empty file under the final name.
                CutFileSystem::Write(folder.Path(), disk.AfterPowerCut(namesWritten));
                Debug::ClearHistory();
                PreferenceStore::Reopen();
                const std::string after = PreferenceStore::ToJson();
                ASSERT_TRUE(after == oldRecord || after == newRecord);
                EXPECT_FALSE(Debug::HistoryContains("went back to the record"));
                if (cutAt == calls)
                {
                    // Holds for both values of namesWritten, so the commit must have synced the
                    // data and the folder before it returned.
                    EXPECT_EQ(after, newRecord) << "a commit that returned is on the disk for good";
                }
                ++points;
                (after == newRecord ? fresh : old) += 1;
            }
    }
    std::printf("power-cut points: %lld (old record after %lld, new record after %lld)\n",
                static_cast<long long>(points), static_cast<long long>(old), static_cast<long long>(fresh));
    EXPECT_GE(points, 200);
    EXPECT_GT(old, 0);
    EXPECT_GT(fresh, 0);
}

TEST_F(PreferenceStoreTest, AFailedCommitReportsItAndKeepsTheOldFile)
{
    PreferenceStore::SetInt("Coins", 2000);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = PrefsTestFolder::ReadText(File());

    // A folder in the temporary file's place makes the commit fail even for root.
    fs::create_directories(File().string() + ".tmp/blocker");
    PreferenceStore::SetInt("Coins", 1);
    Debug::ClearHistory();
    // The temporary path is now a folder that is not empty, so it can neither be opened for
    // writing nor be removed by a plain unlink or rmdir.
    EXPECT_FALSE(PreferenceStore::Save());
    // Failed commits are counted too: one that worked and this one make 2.
    EXPECT_EQ(PreferenceStore::SaveCount(), 2);
    EXPECT_EQ(ErrorsContaining(File().string()), 1u);
    EXPECT_EQ(PrefsTestFolder::ReadText(File()), before);
    // The value set stays in memory after the failure, so a later save can still write it. Only
    // the file keeps 2000.
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedRecordFallsBackToTheOneCommittedBefore)
{
    PreferenceStore::SetInt("Coins", 1000);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string first = PrefsTestFolder::ReadText(File());
    PreferenceStore::SetInt("Coins", 2000);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string second = PrefsTestFolder::ReadText(File());
    const fs::path backup = File().string() + ".bak";
    ASSERT_EQ(PrefsTestFolder::ReadText(backup), first) << "the commit keeps the record it replaces";

    std::string badByte = second;
    // Overwrites the C of the key. The length and all the brackets and quotes stay as they were,
    // so only a check of the encoding can find the damage.
    badByte[second.find("Coins")] = '\xff';
    // The brackets balance, so this is well-formed JSON. The whole file must still count as
    // damaged, not just the one entry, and a reader that called itself for each bracket would go
    // 100000 calls deep.
    const std::string deep = R"({"format":"dragrace-prefs","version":1,"entries":{"Coins":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}";
    const std::pair<const char*, std::string> cases[] = {
        {"two bytes short", second.substr(0, second.size() - 2)},
        {"one byte that is not UTF-8", badByte},
        {"nested a hundred thousand deep", deep},
    };
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        PrefsTestFolder::WriteText(File(), text);
        // The backup is written anew each round, so that no case depends on what the commit of the
        // one before left there.
        PrefsTestFolder::WriteText(backup, first);
        Debug::ClearHistory();
        PreferenceStore::Reopen();
        EXPECT_EQ(PreferenceStore::GetInt("Coins"), 1000);
        EXPECT_EQ(ErrorsContaining(backup.string()), 1u);
        EXPECT_FALSE(fs::exists(File())) << "the damaged file is set aside";

        // The next commit writes the record again and leaves the good backup as it was.
        PreferenceStore::SetInt("Coins", 1500);
        ASSERT_TRUE(PreferenceStore::Save());
        // If the commit had put the damaged text in the backup's place, the last good record would
        // be gone.
        EXPECT_EQ(PrefsTestFolder::ReadText(backup), first);
        PreferenceStore::Reopen();
        EXPECT_EQ(PreferenceStore::GetInt("Coins"), 1500);
    }

    // With the backup damaged too the store starts empty, as it did before there was one.
    PrefsTestFolder::WriteText(File(), "{");
    PrefsTestFolder::WriteText(backup, "{");
    PreferenceStore::Reopen();
    EXPECT_TRUE(PreferenceStore::Keys().empty());
}

TEST_F(PreferenceStoreTest, ACommitTheDiskHasNoRoomForIsReportedAndTheNextOneWritesTheRecord)
{
    PreferenceStore::SetInt("Coins", 2000);
    ASSERT_TRUE(PreferenceStore::Save());
    const std::string before = PrefsTestFolder::ReadText(File());

    // A file size limit stands for a full disk: writes past it fail with EFBIG.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. It is ignored before the limit is lowered, so that a
    // write past the limit returns an error the store can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 65536 bytes, sixteen times the limit, so the record cannot fit.
    PreferenceStore::SetString("Story", std::string(64 * 1024, 'x'));
    // The results are kept in variables and checked only once the limit and the handler are back.
    // Until then the limit holds for the whole process, the test's own output to a file included.
    const bool committed = PreferenceStore::Save();
    const bool reported = PreferenceStore::LastSaveFailed();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(committed);
    EXPECT_TRUE(reported);
    EXPECT_EQ(PrefsTestFolder::ReadText(File()), before);
    EXPECT_EQ(PreferenceStore::GetString("Story").size(), 64u * 1024u) << "the record stays in memory";

    // Room again: the next commit writes everything.
    ASSERT_TRUE(PreferenceStore::Save());
    // The flag tells of the latest commit only, so one that works clears it.
    EXPECT_FALSE(PreferenceStore::LastSaveFailed());
    PreferenceStore::Reopen();
    EXPECT_EQ(PreferenceStore::GetString("Story").size(), 64u * 1024u);
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 2000);
}

TEST_F(PreferenceStoreTest, OpenSwitchesFilesAndResetForgetsThem)
{
    // The folder "sub" does not exist yet, so the save has to create it.
    const fs::path other = folder.Path() / "sub" / "other.json";
    PreferenceStore::Open(other);
    PreferenceStore::SetInt("Coins", 3);
    ASSERT_TRUE(PreferenceStore::Save());
    EXPECT_TRUE(fs::exists(other));
    EXPECT_FALSE(fs::exists(File()));

    PreferenceStore::Reset();
    // Reset forgets the count, the chosen path and the values, but leaves the file alone: opening
    // it again below finds Coins.
    EXPECT_EQ(PreferenceStore::SaveCount(), 0);
    EXPECT_EQ(PreferenceStore::FilePath(), File());
    EXPECT_FALSE(PreferenceStore::HasKey("Coins"));
    PreferenceStore::Open(other);
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 3);
}

TEST_F(PreferenceStoreTest, EngineResetEmptiesTheStore)
{
    PreferenceStore::SetInt("Coins", 3);
    PreferenceStore::Save();
    PreferenceStore::SetInt("Unsaved", 1);
    // The reset must not commit on its way out, or Unsaved would be found afterwards.
    engine::Engine::ResetAll();
    EXPECT_EQ(PreferenceStore::SaveCount(), 0);
    EXPECT_FALSE(PreferenceStore::HasKey("Unsaved"));
    // What was committed is what a restarted game finds.
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 3);
}

TEST_F(PreferenceStoreTest, ToJsonListsEveryEntryWithItsKind)
{
    EXPECT_EQ(PreferenceStore::ToJson(), "{}");
    PreferenceStore::SetInt("Coins", std::numeric_limits<int>::min());
    PreferenceStore::SetFloat("Volume", 0.1f);
    // JSON has no number for NaN, so it is written as a string. The kind beside it still tells it
    // from a preference that holds the text "NaN".
    PreferenceStore::SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    PreferenceStore::SetString("Meta", R"({"keys":[]})");
    // The entries are sorted by key. Meta's quotes are escaped, so text that looks like JSON stays
    // one string and does not become a nested object.
    EXPECT_EQ(PreferenceStore::ToJson(), R"({"Broken":{"kind":"float","value":"NaN"},)"
                                         R"("Coins":{"kind":"int","value":-2147483648},)"
                                         R"("Meta":{"kind":"string","value":"{\"keys\":[]}"},)"
                                         R"("Volume":{"kind":"float","value":0.1}})");
}

TEST_F(PreferenceStoreTest, SetFromTextAcceptsOnlyValuesOfTheKind)
{
    struct Case
    {
        const char* kind;
        const char* text;
        bool ok;
    };
    // The int cases sit at the edges: -2147483648 is the lowest int and 2147483648 is one past the
    // highest. A leading plus is accepted, but not a second sign after it. The last case shows
    // that kinds are matched by case.
    const Case cases[] = {{"int", "42", true},          {"int", "+7", true},     {"int", "-2147483648", true},
                          {"int", "2147483648", false}, {"int", "12abc", false}, {"int", "", false},
                          {"int", "1.5", false},        {"int", "+-3", false},   {"float", "0.1", true},
                          {"float", "-1e-3", true},     {"float", "inf", true},  {"float", "1e39", false},
                          {"float", "0x10", false},     {"float", "1,5", false}, {"string", "", true},
                          {"string", "any text", true}, {"bool", "true", false}, {"Int", "1", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text);
        // Every case starts from a string entry, so a refused value that had changed the kind or
        // the text would be noticed below.
        PreferenceStore::SetString("Key", "before");
        std::string error;
        EXPECT_EQ(PreferenceStore::SetFromText("Key", c.kind, c.text, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
        if (!c.ok)
        {
            EXPECT_EQ(PreferenceStore::GetString("Key"), "before");
        }
    }

    std::string error;
    ASSERT_TRUE(PreferenceStore::SetFromText("Coins", "int", "-12", error));
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), -12);
    ASSERT_TRUE(PreferenceStore::SetFromText("Volume", "float", "0.1", error));
    EXPECT_EQ(PreferenceStore::GetFloat("Volume"), 0.1f);
    ASSERT_TRUE(PreferenceStore::SetFromText("Name", "string", "Rex 2", error));
    EXPECT_EQ(PreferenceStore::GetString("Name"), "Rex 2");
    // Setting from text changes memory only. The caller still has to save.
    EXPECT_EQ(PreferenceStore::SaveCount(), 0);
}

} // namespace
