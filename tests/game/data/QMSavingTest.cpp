/*
 * Checks how the local save record and its cloud copy are merged, and how Push, Pull and
 * DeleteCloud carry the result. A Snapshot holds values with write times and deletion marks; tests
 * either merge one directly or put its bytes in the cloud service and run an operation against it.
 * Operations report through a callback while frames run, so a test has to run frames until the
 * answer arrives. For each key the later time decides, and the first-sync preference matters for
 * local values that carry a seed instead of a real write time.
 */
#include "GameDataTest.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/CloudSaveService.h"
#include "game/PluginInterface/Saving/IFirstSyncConflict.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/PluginInterface/Saving/QMSaveMetadata.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/PluginInterface/Saving/QMSaveString.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/PluginInterface/Saving/QMSavingAndroid.h"
#include "game/PluginInterface/Saving/QMSavingData.h"
#include "game/PluginInterface/Saving/QMSavingManagement.h"
#include "game/Scripts/Data/SaveData.h"

using engine::CloudSaveBytes;
using engine::CloudSaveOperation;
using engine::CloudSaveService;
using engine::CloudSaveStatus;
using engine::PreferenceStore;
using Snapshot = QMSavingAndroid::Snapshot;

namespace
{
CloudSaveBytes Bytes(const std::string& _text)
{
    return CloudSaveBytes(_text.begin(), _text.end());
}

// Signs in before each test, so a test that needs a signed-out player has to say so. Tests that
// use the cloud after Restart or UseDevice call SignIn again first.
class QMSavingTest : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        SignIn();
    }

    static void SignIn() { CloudSaveService::Instance().SetSignedIn(true); }

    // Runs one cloud operation to its end and returns what it reported.
    static std::optional<CloudResult> Run(void (*_operation)(QMSavingManagement::Callback))
    {
        // If the callback does not come, the result stays empty. An empty optional is unequal to
        // every CloudResult, so the caller's comparison fails.
        std::optional<CloudResult> result;
        _operation([&](CloudResult _r) { result = _r; });
        RunFramesUntil([&] { return result.has_value(); });
        return result;
    }

    static nlohmann::json StoredCloud()
    {
        // With nothing stored this returns a JSON null, which callers can tell from a record with
        // is_object(). Text that is not JSON makes parse throw, so the helper suits well-formed
        // copies.
        auto data = CloudSaveService::Instance().StoredData("qmsave");
        if (!data)
            return nullptr;
        return nlohmann::json::parse(data->begin(), data->end());
    }

    // Puts bytes in the cloud as another device's commit would.
    static void PutCloud(const CloudSaveBytes& _bytes)
    {
        // Commit needs the metadata that Open hands out, so the open must finish before the commit
        // starts. A failed ASSERT leaves this helper, not the calling test.
        auto& service = CloudSaveService::Instance();
        std::optional<engine::CloudSaveMetadata> opened;
        service.Open(
            "qmsave", engine::CloudDataSource::ReadCacheOrNetwork, false, false,
            [&](CloudSaveStatus, const engine::CloudSaveMetadata& _m) { opened = _m; }, nullptr);
        ASSERT_TRUE(RunFramesUntil([&] { return opened.has_value(); }));
        bool committed = false;
        service.Commit(*opened, "other device", _bytes, [&](CloudSaveStatus) { committed = true; });
        ASSERT_TRUE(RunFramesUntil([&] { return committed; }));
    }

    static std::int64_t Ticks(int _secondsAfterStart)
    {
        // Times are given relative to the start of the test's clock: Ticks(3600) is an hour later
        // than a write made before the clock is advanced.
        return StartTime().AddSeconds(_secondsAfterStart).Ticks();
    }
};

// One key's local state and one cloud entry, and which side holds afterwards.
struct MergeCase
{
    const char* name;
    std::optional<std::int64_t> localTicks; // the key's write time, if it has one (0: seeded)
    std::optional<std::int64_t> localMark;  // its deletion mark, if any
    std::optional<std::int64_t> cloudTicks; // a cloud value with this time
    std::optional<std::int64_t> cloudMark;  // a cloud deletion mark with this time
    // Matters for seeded rows: the row with 99 against 100 passes false and still keeps the local
    // value, because real write times decide first.
    bool preferLocal;
    const char* expected; // the stored text afterwards, or nullptr when deleted
};

// The cloud has to be strictly later to win: 101 beats 100, while 100 against 100 keeps the local
// state. The same comparison is used between values and deletion marks in both directions. A seed
// has no real time, so the preference decides, even against a cloud time near the largest 64-bit
// number.
TEST_F(QMSavingTest, TheLaterWriteOfEachKeyWinsAndATieKeepsTheLocalState)
{
    const MergeCase cases[] = {
        {"equal times keep local", 100, {}, 100, {}, true, "local"},
        {"a newer cloud value wins", 100, {}, 101, {}, true, "cloud"},
        {"an older cloud value loses", 100, {}, 99, {}, false, "local"},
        {"seeded local beats any cloud value when preferring local",
         0,
         {},
         std::numeric_limits<std::int64_t>::max() - 1,
         {},
         true,
         "local"},
        {"seeded local loses when preferring the cloud", 0, {}, 1, {}, false, "cloud"},
        {"a value never written here takes the cloud's", {}, {}, 1, {}, true, "cloud"},
        {"a newer cloud deletion removes the local value", 100, {}, {}, 101, true, nullptr},
        {"a local write newer than the cloud deletion stays", 100, {}, {}, 99, true, "local"},
        {"an equal cloud deletion keeps the local value", 100, {}, {}, 100, true, "local"},
        {"a local deletion newer than the cloud value stays deleted", {}, 200, 150, {}, true, nullptr},
        {"a cloud value newer than the local deletion comes back", {}, 200, 201, {}, true, "cloud"},
    };
    for (const MergeCase& c : cases)
    {
        // Each row needs a clean start, since the local value, its write time and the mark of the
        // previous row would otherwise affect the merge.
        Restart();
        QMSaveString& value = QMSaveString::Get("Key", "default", true);
        // The conditions up to the first expectation leave one of three states: a stored "local"
        // with a write time, a deletion mark without a value, or neither. In the last case the
        // text is written and removed again, so the key reads its default.
        if (c.localTicks || !c.localMark)
            PreferenceStore::SetString("Key", "local");
        if (!c.localTicks && c.localMark)
            PreferenceStore::DeleteKey("Key");
        if (c.localTicks)
            QMSaveMetadata::SetEntry("Key", QMSaveStorage::String, *c.localTicks);
        if (c.localMark)
            QMSaveMetadata::SetTombstone("Key", *c.localMark);
        if (!c.localTicks && !c.localMark)
            PreferenceStore::DeleteKey("Key");
        // Reading here fills the cache with the state before the merge, so the later check of
        // value.Value() shows whether the merge refreshed it.
        EXPECT_EQ(value.Value(), c.localTicks ? "local" : "default") << c.name;

        int changes = 0;
        // The handler is added after the local state is set up, so it counts changes made by the
        // merge alone.
        QMSaveRegistry::onKeyChanged.Add([&](const std::string&) { ++changes; });
        Snapshot cloud;
        if (c.cloudTicks)
            cloud.AddValue("Key", {2, *c.cloudTicks, "cloud"});
        if (c.cloudMark)
            cloud.AddTombstone("Key", *c.cloudMark);
        QMSavingAndroid::MergeIntoLocal(cloud, c.preferLocal);

        if (c.expected)
        {
            EXPECT_EQ(PreferenceStore::GetString("Key", "<none>"), c.expected) << c.name;
            EXPECT_EQ(value.Value(), c.expected) << c.name << ": the cache follows the merge";
        }
        else
        {
            EXPECT_FALSE(PreferenceStore::HasKey("Key")) << c.name;
            EXPECT_EQ(value.Value(), "default") << c.name;
            EXPECT_EQ(QMSaveMetadata::FindEntry("Key"), nullptr) << c.name;
        }
        // A change is announced when the cloud's state was taken over, either its value or its
        // deletion. A key that stays deleted through its local mark has no expected text either,
        // but no cloud mark, so it counts as unchanged.
        const bool applied =
            (c.expected && std::string(c.expected) == "cloud") || (!c.expected && c.cloudMark);
        EXPECT_EQ(changes, applied ? 1 : 0) << c.name;
        if (applied && c.cloudTicks)
        {
            // The cloud's own write time is adopted, not the time of the merge. Stamping it anew
            // would make an old value look newer than later writes on other devices.
            EXPECT_EQ(QMSaveMetadata::FindEntry("Key")->ticks, *c.cloudTicks) << c.name;
        }
    }
}

// "Volume" is bound as local-only, so neither the cloud value at 50 nor the mark at 60 touches it,
// however late they are. "Coins" would lose on time, 10 against 50, but "many" is no int, so both
// its value and its write time stay.
TEST_F(QMSavingTest, TheMergeLeavesLocalOnlyKeysAndUnreadableCloudTextAlone)
{
    QMSaveInt::Get("Volume", 5, false).SetValue(5);
    PreferenceStore::SetInt("Coins", 100);
    QMSaveMetadata::SetEntry("Coins", QMSaveStorage::Int, 10);
    Snapshot cloud;
    cloud.AddValue("Volume", {0, 50, "9"});
    cloud.AddValue("Coins", {0, 50, "many"});
    cloud.AddValue("Gems", {0, 50, "12"});
    cloud.AddTombstone("Volume", 60);
    QMSavingAndroid::MergeIntoLocal(cloud, true);
    EXPECT_EQ(PreferenceStore::GetInt("Volume"), 5);
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 100);
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins")->ticks, 10) << "the unreadable cloud value changes nothing";
    EXPECT_TRUE(engine::Debug::HistoryContains("cloud value of 'Coins' is not readable"));
    // This test does not bind "Gems", yet the value is stored, using the kind that came with the
    // cloud entry.
    EXPECT_EQ(PreferenceStore::GetInt("Gems"), 12);
}

TEST_F(QMSavingTest, ConflictingVersionsMergeKeyByKey)
{
    Snapshot a;
    a.AddValue("Coins", {0, 10, "100"});
    a.AddValue("Gems", {0, 30, "3"});
    a.AddValue("Energy", {0, 5, "10"});
    a.AddTombstone("Old", 7);
    Snapshot b;
    b.AddValue("Coins", {0, 20, "200"});
    b.AddValue("Gems", {0, 30, "9"});
    b.AddValue("Old", {0, 7, "1"});
    b.AddTombstone("Energy", 6);
    // Traced by key: Coins takes 200, since 20 is later than 10. Gems ties at 30 and keeps 3 from
    // the first snapshot. The value of Energy at 5 loses to the mark at 6. Old ties at 7 between
    // mark and value, and the value stays.
    const Snapshot merged = QMSavingAndroid::MergeSnapshots(a, b);
    EXPECT_EQ(merged.keys, (std::vector<std::string>{"Coins", "Gems", "Old"}));
    EXPECT_EQ(merged.raws, (std::vector<std::string>{"200", "3", "1"}))
        << "a tie keeps the first; a tie with a mark keeps the value";
    // The mark for "Old" remains beside the value that won the tie, so a key can appear in both
    // lists of a merged snapshot.
    EXPECT_EQ(merged.tombKeys, (std::vector<std::string>{"Old", "Energy"}));
}

TEST_F(QMSavingTest, NothingReachesTheCloudUntilThePlayerIsSignedIn)
{
    CloudSaveService::Instance().SetSignedIn(false);
    EXPECT_EQ(Run(&QMSavingManagement::Push), CloudResult::NotSignedIn);
    EXPECT_EQ(Run(&QMSavingManagement::Pull), CloudResult::NotSignedIn);
    EXPECT_EQ(Run(&QMSavingManagement::DeleteCloud), CloudResult::NotSignedIn);
    // Push is also called without a callback here. The frames that follow give queued work a
    // chance to run before the list of service calls is searched for an Open.
    QMSavingManagement::Push();
    RunFrames(3);
    for (const std::string& call : CloudSaveService::Instance().Calls())
        EXPECT_EQ(call.find("Open"), std::string::npos) << call;
    EXPECT_FALSE(CloudSaveService::Instance().StoredData("qmsave").has_value());
    // The operations run on a game object of this name, which is marked persistent so that it
    // outlives a scene change.
    ASSERT_NE(engine::GameObject::Find("QMSavingManagement"), nullptr);
    EXPECT_TRUE(engine::GameObject::Find("QMSavingManagement")->persistent());

    QMSavingData::Load()->useCloudSaveAndroid = false;
    SignIn();
    // Signing in is not enough: with the setting turned off, the cloud counts as unavailable.
    EXPECT_FALSE(QMSavingManagement::CloudAvailable());
}

TEST_F(QMSavingTest, AFirstStartRecordIsPushedWhole)
{
    QMSavingData::Load()->verboseLogging = true;
    // These three reads show defaults and write nothing, so the keys get no write time. GameOpens
    // is the one value set here and therefore the one key sent.
    EXPECT_EQ(SaveData::Coins(), 2000);
    EXPECT_EQ(SaveData::Gems(), 5);
    EXPECT_EQ(SaveData::Energy(), 10);
    SaveData::SetGameOpens(1);
    QMSaveUtility::SaveAll();

    EXPECT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    const nlohmann::json cloud = StoredCloud();
    ASSERT_TRUE(cloud.is_object());
    EXPECT_EQ(cloud["keys"], nlohmann::json::array({"GameOpens"})) << "defaults never written are not sent";
    // Values travel as text whatever their kind; the int 1 arrives as "1", and the kinds array
    // says how to read it.
    EXPECT_EQ(cloud["raws"][0], "1");
    EXPECT_EQ(cloud["ticks"][0].get<std::int64_t>(), StartTime().Ticks());
    EXPECT_EQ(*CloudSaveService::Instance().StoredDescription("qmsave"), "QMSave 2024-03-05 06:04 UTC");
    for (const char* line : {"QMSaving:: Open 'qmsave' for Push", "QMSaving:: Push commit: Success"})
        EXPECT_TRUE(engine::Debug::HistoryContains(line)) << line;
}

TEST_F(QMSavingTest, ASecondDevicePullsTheRecord)
{
    SaveData::SetCoins(4350);
    SaveData::SetGems(12);
    SaveData::SetEnergy(3);
    SaveData::SetSFXVolume(0.25f);
    SaveData::SetEnergyNextRegenTime(StartTime().AddMinutes(5));
    QMSaveUtility::SaveAll();
    ASSERT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);

    // The new device starts with an empty local record while the cloud copy remains, so the values
    // that appear after the pull can have come from the cloud alone.
    UseDevice("second");
    SignIn();
    // Moving the clock an hour makes the time of the pull differ from the time of the write.
    // Otherwise the tick check below could not tell a kept time from a new stamp.
    engine::Clock::Advance(engine::TimeSpan::FromHours(1));
    EXPECT_EQ(SaveData::Coins(), 2000) << "a new install";
    ASSERT_EQ(Run(&QMSavingManagement::Pull), CloudResult::Success);
    EXPECT_EQ(SaveData::Coins(), 4350);
    EXPECT_EQ(SaveData::Gems(), 12);
    EXPECT_EQ(SaveData::Energy(), 3);
    EXPECT_EQ(SaveData::SFXVolume(), 0.25f);
    EXPECT_EQ(SaveData::EnergyNextRegenTime().ToUniversalTime(), StartTime().AddMinutes(5));
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins")->ticks, StartTime().Ticks())
        << "the cloud's write time is kept";

    // The pull committed the merged record to this device's disk.
    Restart();
    // There was no SaveAll after the pull, so the value is on disk because the pull committed it.
    EXPECT_EQ(SaveData::Coins(), 4350);
}

TEST_F(QMSavingTest, SeededValuesWinUnderPreferLocalAndAreStampedBeforeThePush)
{
    Snapshot cloud;
    // Both cloud values are an hour newer than anything the local side can write at the start
    // time, so a local win cannot come from the clock.
    cloud.AddValue("Coins", {0, Ticks(3600), "5"});
    cloud.AddValue("Gems", {0, Ticks(3600), "50"});
    PutCloud(cloud.ToBytes());
    // Writing to the store directly leaves no write time. After the save and the Restart, 777 is a
    // value found on disk without one, which is the state that gets seeded.
    PreferenceStore::SetInt("Coins", 777); // kept before write times existed
    QMSaveUtility::SaveAll();
    Restart();
    SignIn();

    EXPECT_EQ(SaveData::Coins(), 777);
    ASSERT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    EXPECT_EQ(SaveData::Coins(), 777) << "the seeded local value wins over a newer cloud value";
    EXPECT_EQ(SaveData::Gems(), 50) << "a value never held here takes the cloud's";
    EXPECT_EQ(QMSaveMetadata::FindEntry("Coins")->ticks, StartTime().Ticks())
        << "stamped with the push's time";
    const nlohmann::json stored = StoredCloud();
    ASSERT_EQ(stored["keys"], nlohmann::json::array({"Coins", "Gems"}));
    EXPECT_EQ(stored["raws"], nlohmann::json::array({"777", "50"}));
    EXPECT_EQ(stored["ticks"][0].get<std::int64_t>(), StartTime().Ticks());
    // Stamping is limited to seeds: Coins gets the time of the push, while Gems keeps the cloud's
    // time from an hour later.
    EXPECT_EQ(stored["ticks"][1].get<std::int64_t>(), Ticks(3600));

    // Under PreferCloud the same seed gives way.
    Restart();
    SignIn();
    // Puts the key back into the seeded state, now with 111 in the store against the cloud's 777.
    // The setting alone decides the winner, so this pull ends the opposite way to the push above.
    QMSaveMetadata::SetEntry("Coins", QMSaveStorage::Int, QMSaveMetadata::SeedTicks);
    QMSavingData::Load()->firstSyncResolution = FirstSyncResolution::PreferCloud;
    PreferenceStore::SetInt("Coins", 111);
    ASSERT_EQ(Run(&QMSavingManagement::Pull), CloudResult::Success);
    EXPECT_EQ(SaveData::Coins(), 777) << "the cloud now holds the stamped 777";
}

TEST_F(QMSavingTest, AnUnreadableCloudCopyCountsAsEmptyAndIsReplaced)
{
    // The text ends inside an array, so the copy as a whole cannot be parsed. Push logs it once,
    // merges as if the cloud were empty, and uploads the local record over it.
    PutCloud(Bytes("{\"keys\": [\"Coins\""));
    SaveData::SetCoins(2500);
    SaveData::SetGems(7);
    EXPECT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    EXPECT_EQ(engine::Debug::CountContaining("the cloud copy is not readable JSON"), 1u);
    EXPECT_EQ(SaveData::Coins(), 2500);
    EXPECT_EQ(StoredCloud()["keys"], nlohmann::json::array({"Coins", "Gems"}));

    // Malformed items alone are left out.
    PutCloud(Bytes(R"({"keys":["Coins","Gems",3],"kinds":[0,7,0],"ticks":[1,1,1],"raws":["1","2","3"],
                       "tombKeys":["Energy"],"tombTicks":["soon"]})"));
    // Three items fail: "Gems" has the unknown kind 7, the third key is the number 3, and the mark
    // for "Energy" has a text as its time. "Coins" alone is complete.
    const Snapshot parsed = Snapshot::Parse(*CloudSaveService::Instance().StoredData("qmsave"));
    EXPECT_EQ(parsed.keys, std::vector<std::string>{"Coins"});
    EXPECT_TRUE(parsed.tombKeys.empty());
    EXPECT_TRUE(engine::Debug::HistoryContains("the cloud copy has 3 malformed items"));
}

// At 6.4e17, neighbouring doubles lie 128 apart, so the final 1 and 3 of these ticks would vanish
// if the numbers passed through a double on the way. The ties and strict comparisons of the merge
// depend on exact values.
TEST_F(QMSavingTest, TicksTravelExactlyThroughTheCloudCopy)
{
    Snapshot snapshot;
    snapshot.AddValue("Big", {2, 3155378975999999999, "x"});
    snapshot.AddValue("Near", {1, 638450000000000001, "0.1"});
    snapshot.AddTombstone("Gone", 638450000000000003);
    const Snapshot back = Snapshot::Parse(snapshot.ToBytes());
    EXPECT_EQ(back.ticks, (std::vector<std::int64_t>{3155378975999999999, 638450000000000001}));
    EXPECT_EQ(back.tombTicks, std::vector<std::int64_t>{638450000000000003});
    EXPECT_EQ(back.kinds, (std::vector<int>{2, 1}));
    EXPECT_EQ(back.raws, (std::vector<std::string>{"x", "0.1"}));
    // No bytes at all parse to an empty snapshot, the same as a cloud that holds no record yet.
    EXPECT_TRUE(Snapshot::Parse({}).keys.empty());
}

TEST_F(QMSavingTest, AServiceConflictIsResolvedWithTheMergedVersion)
{
    QMSavingData::Load()->verboseLogging = true;
    Snapshot stored;
    stored.AddValue("Coins", {0, Ticks(10), "3000"});
    PutCloud(stored.ToBytes());
    Snapshot other;
    other.AddValue("Coins", {0, Ticks(5), "1000"});
    other.AddValue("Gems", {0, Ticks(5), "40"});
    // The next open reports two competing versions. Neither is right alone: Coins must come from
    // the stored one, 10 being later than 5, and Gems exists just in the other.
    CloudSaveService::Instance().ForceConflictOnNextOpen(other.ToBytes());

    ASSERT_EQ(Run(&QMSavingManagement::Pull), CloudResult::Success);
    EXPECT_TRUE(engine::Debug::HistoryContains("QMSaving:: Resolving cloud conflict by per-key merge"));
    EXPECT_EQ(SaveData::Coins(), 3000);
    EXPECT_EQ(SaveData::Gems(), 40);
    // The operation was a Pull, yet the cloud now holds both keys, because resolving the conflict
    // writes the merged version back.
    const Snapshot resolved = Snapshot::Parse(*CloudSaveService::Instance().StoredData("qmsave"));
    EXPECT_EQ(resolved.keys, (std::vector<std::string>{"Coins", "Gems"}));
}

// A timeout is reported as a network error and a failed authentication as not signed in; the
// remaining statuses listed become a plain error. Whichever step fails, the local coins stay and
// no cloud copy appears.
TEST_F(QMSavingTest, ServiceFailuresReachTheCallerAndLeaveTheRecord)
{
    struct Case
    {
        CloudSaveOperation operation;
        CloudSaveStatus status;
        CloudResult expected;
    };
    const Case cases[] = {
        {CloudSaveOperation::Open, CloudSaveStatus::Timeout, CloudResult::NetworkError},
        {CloudSaveOperation::Open, CloudSaveStatus::AuthenticationFailed, CloudResult::NotSignedIn},
        {CloudSaveOperation::Read, CloudSaveStatus::InternalError, CloudResult::Error},
        {CloudSaveOperation::Commit, CloudSaveStatus::QuotaExceeded, CloudResult::Error},
        {CloudSaveOperation::Commit, CloudSaveStatus::BadInput, CloudResult::Error},
    };
    for (const Case& c : cases)
    {
        Restart();
        SignIn();
        SaveData::SetCoins(2600);
        // One failure is armed per row, for the named step of the push, so the steps before it run
        // normally.
        CloudSaveService::Instance().FailNext(c.operation, c.status);
        EXPECT_EQ(Run(&QMSavingManagement::Push), c.expected) << CloudSaveService::StatusName(c.status);
        EXPECT_EQ(SaveData::Coins(), 2600);
        EXPECT_FALSE(CloudSaveService::Instance().StoredData("qmsave").has_value());
    }
    // Here the deletion itself is refused, unlike a failure while opening the copy. The player is
    // still signed in from the last row, so the operation gets as far as that step.
    CloudSaveService::Instance().FailNext(CloudSaveOperation::Delete, CloudSaveStatus::Other);
    EXPECT_EQ(Run(&QMSavingManagement::DeleteCloud), CloudResult::Error)
        << "a failed delete is not a success";
}

TEST_F(QMSavingTest, DeletingTheCloudCopy)
{
    SaveData::SetCoins(2600);
    ASSERT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    ASSERT_TRUE(CloudSaveService::Instance().StoredData("qmsave").has_value());
    EXPECT_EQ(Run(&QMSavingManagement::DeleteCloud), CloudResult::Success);
    EXPECT_FALSE(CloudSaveService::Instance().StoredData("qmsave").has_value());
    EXPECT_EQ(SaveData::Coins(), 2600) << "the local record is untouched";
}

TEST_F(QMSavingTest, AWipeWhoseCloudDeleteFailedTakesTheOlderCloudCopyBackAtTheNextPush)
{
    SaveData::SetCoins(9000);
    SaveData::SetGameProgressTier(3);
    ASSERT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    // Moves the clock past the pushed write times. If the wipe recorded deletion marks, they would
    // be a minute newer than the cloud values and would win the next merge; the values coming back
    // shows that there are none.
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(1));
    QMSaveUtility::ClearAllLocal();
    EXPECT_EQ(SaveData::Coins(), 2000);
    // DeleteCloud has to open the copy before it can delete it, so failing the open leaves the
    // cloud record as it was pushed.
    CloudSaveService::Instance().FailNext(CloudSaveOperation::Open, CloudSaveStatus::Timeout);
    EXPECT_EQ(Run(&QMSavingManagement::DeleteCloud), CloudResult::NetworkError);

    // The wipe left no write times and no deletion marks, so every cloud value is newer than the local
    // state of its key.
    ASSERT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    EXPECT_EQ(SaveData::Coins(), 9000);
    EXPECT_EQ(SaveData::GameProgressTier(), 3);
    const Snapshot cloud = Snapshot::Parse(*CloudSaveService::Instance().StoredData("qmsave"));
    EXPECT_TRUE(cloud.tombKeys.empty());
}

TEST_F(QMSavingTest, AFirstSyncConflictCanBeOfferedToThePlayer)
{
    Snapshot cloud;
    cloud.AddValue("Coins", {0, Ticks(60), "8000"});
    cloud.AddValue("SuperNitroActive", {0, Ticks(60), "1"});
    cloud.AddValue("MusicVolume", {1, Ticks(60), "0.5"});
    PutCloud(cloud.ToBytes());
    // The stored 2100 has no write time, and the read below binds its key in this run. That makes
    // it a seeded value facing a different one in the cloud, which is what raises the prompt.
    PreferenceStore::SetInt("Coins", 2100);
    QMSavingData::Load()->firstSyncResolution = FirstSyncResolution::CustomPrompt;
    SaveData::Coins();

    std::shared_ptr<IFirstSyncConflict> offered;
    QMSavingManagement::onFirstSyncConflict.Add([&](std::shared_ptr<IFirstSyncConflict> _c)
                                                { offered = _c; });
    std::optional<CloudResult> result;
    // Push is called directly because Run would wait for a result that cannot come before Resolve
    // is called.
    QMSavingManagement::Push([&](CloudResult _r) { result = _r; });
    ASSERT_TRUE(RunFramesUntil([&] { return offered != nullptr; }));
    // A few more frames show that the sync is really held back, and has not merely yet to report.
    RunFrames(3);
    EXPECT_FALSE(result.has_value()) << "the sync waits for the answer";
    // The offer lists the cloud's keys in their stored order, including those without a local
    // counterpart. Asking for a key the cloud lacks returns the fallback passed in, here -1 for
    // Gems.
    EXPECT_EQ(offered->CloudKeys(), (std::vector<std::string>{"Coins", "SuperNitroActive", "MusicVolume"}));
    EXPECT_EQ(offered->GetCloudInt("Coins", 0), 8000);
    EXPECT_TRUE(offered->GetCloudBool("SuperNitroActive", false));
    EXPECT_EQ(offered->GetCloudFloat("MusicVolume", 1.0f), 0.5f);
    EXPECT_EQ(offered->GetCloudInt("Gems", -1), -1);
    EXPECT_FALSE(offered->HasCloudKey("Gems"));

    // The argument says whether to keep the local side, so false takes the cloud's 8000. The first
    // answer is final: if the second call counted, Coins would end at 2100.
    offered->Resolve(false);
    offered->Resolve(true);
    ASSERT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, CloudResult::Success);
    EXPECT_EQ(SaveData::Coins(), 8000) << "the player chose the cloud";
    EXPECT_EQ(SaveData::MusicVolume(), 0.5f);

    // Asked once per run: a second seeded difference merges preferring local without a prompt.
    offered.reset();
    PreferenceStore::SetInt("Coins", 1);
    QMSaveMetadata::SetEntry("Coins", QMSaveStorage::Int, QMSaveMetadata::SeedTicks);
    EXPECT_EQ(Run(&QMSavingManagement::Push), CloudResult::Success);
    EXPECT_EQ(offered, nullptr);
    EXPECT_EQ(PreferenceStore::GetInt("Coins"), 1);
}
} // namespace
