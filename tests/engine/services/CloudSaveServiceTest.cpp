/*
 * Tests the cloud save service: opening, reading, committing and deleting saved games, conflicts
 * between two versions, and failures made on purpose. Each operation takes a callback that is
 * answered on a later frame, and Device hides this by running frames until the answer is there.
 * Open hands out the metadata that the other operations need, and a commit or a delete uses it up,
 * so a test opens again before the next change. Tests that care about the frame an answer comes
 * on, or about conflicts, call the service directly instead.
 */
#include "ServiceTest.h"

#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/CloudSaveService.h"

namespace
{
using engine::CloudDataSource;
using engine::CloudSaveBytes;
using engine::CloudSaveConflict;
using engine::CloudSaveMetadata;
using engine::CloudSaveOperation;
using engine::CloudSaveService;
using engine::CloudSaveStatus;

// Bytes and Text copy byte for byte with no change of encoding, so test data can be written and
// compared as plain strings.
CloudSaveBytes Bytes(const std::string& _text)
{
    return CloudSaveBytes(_text.begin(), _text.end());
}
std::string Text(const CloudSaveBytes& _bytes)
{
    return std::string(_bytes.begin(), _bytes.end());
}

// Drives one service the way the game's cloud code does, a frame at a time.
struct Device
{
    // Only a reference, so the service has to outlive the Device.
    CloudSaveService& service;

    std::pair<CloudSaveStatus, CloudSaveMetadata> Open(const std::string& _name)
    {
        std::optional<std::pair<CloudSaveStatus, CloudSaveMetadata>> result;
        // The two flags ask for manual conflict resolution and for prefetching, in that order. No
        // conflict handler is passed, so tests that handle a conflict themselves do not open
        // through here.
        service.Open(
            _name, CloudDataSource::ReadCacheOrNetwork, true, true,
            [&](CloudSaveStatus _s, const CloudSaveMetadata& _m) { result.emplace(_s, _m); }, nullptr);
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    std::pair<CloudSaveStatus, std::string> Read(const CloudSaveMetadata& _metadata)
    {
        std::optional<std::pair<CloudSaveStatus, std::string>> result;
        // The bytes are turned into a string inside the callback, so the result does not depend on
        // how long the service keeps them.
        service.Read(_metadata,
                     [&](CloudSaveStatus _s, const CloudSaveBytes& _b) { result.emplace(_s, Text(_b)); });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    CloudSaveStatus Commit(const CloudSaveMetadata& _metadata, const std::string& _description,
                           const std::string& _data)
    {
        std::optional<CloudSaveStatus> result;
        service.Commit(_metadata, _description, Bytes(_data), [&](CloudSaveStatus _s) { result = _s; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    CloudSaveStatus Delete(const CloudSaveMetadata& _metadata)
    {
        std::optional<CloudSaveStatus> result;
        service.Delete(_metadata, [&](CloudSaveStatus _s) { result = _s; });
        RunUntil([&] { return result.has_value(); });
        return *result;
    }
    std::string OpenAndRead(const std::string& _name)
    {
        auto [status, metadata] = Open(_name);
        // EXPECT lets the read go on after a failed open, so its answer is checked by the caller
        // too.
        EXPECT_EQ(status, CloudSaveStatus::Success);
        return Read(metadata).second;
    }

    // One RunPending counts as a frame. The condition is tested before each one, so an answer that
    // is already there costs no frame. The function returns void because ASSERT_TRUE needs that.
    static void RunUntil(const std::function<bool()>& _done)
    {
        for (int frame = 0; frame < 10 && !_done(); ++frame)
            engine::MainThreadQueue::RunPending();
        ASSERT_TRUE(_done()) << "no answer within 10 frames";
    }
};

class CloudSaveServiceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // Without this, operations are answered with AuthenticationFailed.
        cloud.SetSignedIn(true);
    }
    CloudSaveService& cloud = CloudSaveService::Instance();
    // Built from cloud, so it must be declared after it; members are initialised in the order of
    // their declaration.
    Device device{cloud};
};

TEST_F(CloudSaveServiceTest, SignedOutByDefaultAndAnswersOnALaterFrame)
{
    // Undoes the sign-in from SetUp, to test the state the service starts in.
    CloudSaveService::Instance().Reset();
    EXPECT_TRUE(cloud.IsSupported());
    EXPECT_FALSE(cloud.IsSignedIn());

    std::optional<CloudSaveStatus> status;
    cloud.Open(
        "qmsave", CloudDataSource::ReadCacheOrNetwork, true, true,
        [&](CloudSaveStatus _s, const CloudSaveMetadata&) { status = _s; }, nullptr);
    EXPECT_FALSE(status.has_value()) << "answers must not arrive during the call";
    RunFrames(1);
    // Being signed out is reported through the callback like any other result, and the refused
    // open leaves no file behind.
    EXPECT_EQ(status, CloudSaveStatus::AuthenticationFailed);
    EXPECT_FALSE(std::filesystem::exists(cloud.Folder() / "qmsave.data"));
}

TEST_F(CloudSaveServiceTest, CommitIsReadBackWithItsDescription)
{
    auto [status, first] = device.Open("qmsave");
    ASSERT_EQ(status, CloudSaveStatus::Success);
    EXPECT_EQ(device.Read(first), std::make_pair(CloudSaveStatus::Success, std::string()))
        << "a saved game never committed reads as no bytes";
    // The commit uses the metadata from the first open, and the text is compared again below after
    // a second open.
    EXPECT_EQ(device.Commit(first, "QMSave 2024-03-05 07:04 UTC", "{\"keys\":[]}"), CloudSaveStatus::Success);

    auto [again, second] = device.Open("qmsave");
    ASSERT_EQ(again, CloudSaveStatus::Success);
    EXPECT_EQ(second.description, "QMSave 2024-03-05 07:04 UTC");
    EXPECT_EQ(device.Read(second).second, "{\"keys\":[]}");
    EXPECT_EQ(cloud.StoredDescription("qmsave"), "QMSave 2024-03-05 07:04 UTC");
    // The first logged call is the sign-in made by SetUp, so the first open is at index 1.
    EXPECT_EQ(cloud.Calls().front(), "Control signedin true");
    EXPECT_EQ(cloud.Calls()[1], "Open qmsave source=cache-or-network manual=1 prefetch=1");
}

TEST_F(CloudSaveServiceTest, TwoDevicesSharingTheFolderSeeEachOthersCommits)
{
    // A second service object with a sign-in of its own; the folder is all that the two share.
    CloudSaveService other;
    other.SetFolder(cloud.Folder());
    other.SetSignedIn(true);
    Device phone{other};

    // The open inside the argument runs before the commit and gives it fresh metadata, which each
    // commit needs.
    EXPECT_EQ(device.Commit(device.Open("qmsave").second, "from tablet", "tablet"), CloudSaveStatus::Success);
    EXPECT_EQ(phone.OpenAndRead("qmsave"), "tablet");
    EXPECT_EQ(phone.Commit(phone.Open("qmsave").second, "from phone", "phone"), CloudSaveStatus::Success);
    EXPECT_EQ(device.OpenAndRead("qmsave"), "phone");
    EXPECT_EQ(cloud.StoredDescription("qmsave"), "from phone");
}

TEST_F(CloudSaveServiceTest, ForcedConflictWaitsForTheChosenVersion)
{
    device.Commit(device.Open("qmsave").second, "mine", "local");
    // Prepares a version from another device that the next open will meet, while "local" is the
    // version already stored.
    cloud.ForceConflictOnNextOpen(Bytes("remote"));

    std::optional<CloudSaveConflict> conflict;
    std::optional<CloudSaveStatus> opened;
    CloudSaveMetadata metadata;
    cloud.Open(
        "qmsave", CloudDataSource::ReadCacheOrNetwork, true, true,
        [&](CloudSaveStatus _s, const CloudSaveMetadata& _m) { opened = _s, metadata = _m; },
        [&](const CloudSaveConflict& _c) { conflict = _c; });
    RunFrames(1);
    ASSERT_TRUE(conflict.has_value());
    // The stored version comes as the original and the forced one as the unmerged data.
    EXPECT_EQ(Text(conflict->originalData), "local");
    EXPECT_EQ(conflict->original.description, "mine");
    EXPECT_EQ(Text(conflict->unmergedData), "remote");
    RunFrames(3);
    EXPECT_FALSE(opened.has_value()) << "the open completes only once the conflict is resolved";

    // The original is chosen but new bytes are given, so the data becomes "merged" while the
    // description stays "mine".
    cloud.ResolveConflict(conflict->id, conflict->original, std::nullopt, Bytes("merged"));
    // Resolving does not answer during the call either; the open completes on the next frame.
    EXPECT_FALSE(opened.has_value());
    RunFrames(1);
    ASSERT_EQ(opened, CloudSaveStatus::Success);
    EXPECT_EQ(device.Read(metadata).second, "merged");
    EXPECT_EQ(cloud.StoredDescription("qmsave"), "mine");

    // The conflict was for one open only.
    EXPECT_EQ(device.OpenAndRead("qmsave"), "merged");
}

TEST_F(CloudSaveServiceTest, ConflictWithoutManualResolutionKeepsTheOtherDevicesVersion)
{
    device.Commit(device.Open("qmsave").second, "mine", "local");
    cloud.ForceConflictOnNextOpen(Bytes("remote"));
    bool conflictReported = false;
    std::optional<CloudSaveMetadata> metadata;
    // The third argument is false here, so the service settles the conflict itself. The handler is
    // passed only to show that it is not called.
    cloud.Open(
        "qmsave", CloudDataSource::ReadNetworkOnly, false, true,
        [&](CloudSaveStatus, const CloudSaveMetadata& _m) { metadata = _m; },
        [&](const CloudSaveConflict&) { conflictReported = true; });
    RunFrames(1);
    ASSERT_TRUE(metadata.has_value());
    EXPECT_FALSE(conflictReported);
    // The other device's bytes win, although "local" was committed before the open.
    EXPECT_EQ(device.Read(*metadata).second, "remote");
}

TEST_F(CloudSaveServiceTest, InjectedFailuresHitOnlyTheNextOperationOfTheirKind)
{
    struct Case
    {
        const char* name;
        CloudSaveStatus status;
    };
    const Case cases[] = {{"network", CloudSaveStatus::Timeout},
                          {"quota", CloudSaveStatus::QuotaExceeded},
                          {"error", CloudSaveStatus::Other}};
    device.Commit(device.Open("qmsave").second, "kept", "kept");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The short names are the text form of the statuses, so each case checks the parsing
        // before it uses the status.
        std::optional<CloudSaveStatus> parsed = CloudSaveService::ParseStatus(c.name);
        ASSERT_EQ(parsed, c.status);

        cloud.FailNext(CloudSaveOperation::Open, c.status);
        EXPECT_EQ(device.Open("qmsave").first, c.status);
        // The failure was used up by the open before, so this one succeeds and gives the metadata
        // for the steps below.
        auto [status, metadata] = device.Open("qmsave");
        ASSERT_EQ(status, CloudSaveStatus::Success);

        cloud.FailNext(CloudSaveOperation::Read, c.status);
        EXPECT_EQ(device.Read(metadata), std::make_pair(c.status, std::string()));
        // A failed read does not close the saved game; the same metadata reads it on the second
        // try.
        EXPECT_EQ(device.Read(metadata).second, "kept");

        cloud.FailNext(CloudSaveOperation::Commit, c.status);
        EXPECT_EQ(device.Commit(metadata, "lost", "lost"), c.status);
        EXPECT_EQ(device.OpenAndRead("qmsave"), "kept") << "a failed commit leaves the cloud as it was";

        cloud.FailNext(CloudSaveOperation::Delete, c.status);
        EXPECT_EQ(device.Delete(metadata), c.status);
        // The stored bytes are checked directly, so a delete that reported failure but removed the
        // data would show.
        EXPECT_EQ(cloud.StoredData("qmsave"), Bytes("kept"));
    }
}

TEST_F(CloudSaveServiceTest, OperationsNeedAnOpenSavedGameAndCommitOrDeleteClosesIt)
{
    // Made by hand and not handed out by Open, so the service has to refuse it although the name
    // is a valid one.
    CloudSaveMetadata never{"qmsave", "", 42};
    EXPECT_EQ(device.Read(never).first, CloudSaveStatus::BadInput);
    EXPECT_EQ(device.Commit(never, "x", "x"), CloudSaveStatus::BadInput);
    EXPECT_FALSE(cloud.StoredData("qmsave").has_value());

    CloudSaveMetadata opened = device.Open("qmsave").second;
    EXPECT_EQ(device.Commit(opened, "one", "one"), CloudSaveStatus::Success);
    // The first commit closed the saved game, so the same metadata is refused the second time.
    EXPECT_EQ(device.Commit(opened, "two", "two"), CloudSaveStatus::BadInput);

    CloudSaveMetadata reopened = device.Open("qmsave").second;
    EXPECT_EQ(device.Delete(reopened), CloudSaveStatus::Success);
    EXPECT_FALSE(cloud.StoredData("qmsave").has_value());
    // After a delete the name can be opened again and reads as empty, like one that was never
    // committed.
    EXPECT_EQ(device.OpenAndRead("qmsave"), "");
}

TEST_F(CloudSaveServiceTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    // The names are an empty one, a step to the parent folder, a subfolder, a leading dot and a
    // backslash.
    for (const char* name : {"", "../escape", "a/b", ".hidden", "back\\slash"})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(device.Open(name).first, CloudSaveStatus::BadInput);
    }
    // Data is stored as the name with .data added, so "../escape" would have put its file beside
    // the folder.
    EXPECT_FALSE(std::filesystem::exists(cloud.Folder().parent_path() / "escape.data"));
}

TEST_F(CloudSaveServiceTest, SigningOutOrNoSupportRefusesEveryOperation)
{
    CloudSaveMetadata opened = device.Open("qmsave").second;
    cloud.SetSignedIn(false);
    EXPECT_EQ(device.Commit(opened, "x", "x"), CloudSaveStatus::AuthenticationFailed);
    // Signing in again leaves the lack of support as the only reason for the next refusal, which
    // has a status of its own.
    cloud.SetSignedIn(true);
    cloud.SetSupported(false);
    EXPECT_EQ(device.Read(opened).first, CloudSaveStatus::Other);
    // The refused commit must not have stored anything either.
    EXPECT_FALSE(cloud.StoredData("qmsave").has_value());
}

TEST_F(CloudSaveServiceTest, LatencyDelaysAnswersAndResetDropsThem)
{
    cloud.SetLatencyFrames(3);
    std::optional<CloudSaveStatus> status;
    cloud.Open(
        "qmsave", CloudDataSource::ReadCacheOrNetwork, true, true,
        [&](CloudSaveStatus _s, const CloudSaveMetadata&) { status = _s; }, nullptr);
    // With a latency of three frames, two bring no answer and the third does.
    RunFrames(2);
    EXPECT_FALSE(status.has_value());
    RunFrames(1);
    EXPECT_EQ(status, CloudSaveStatus::Success);

    bool answered = false;
    cloud.Open(
        "qmsave", CloudDataSource::ReadCacheOrNetwork, true, true,
        [&](CloudSaveStatus, const CloudSaveMetadata&) { answered = true; }, nullptr);
    cloud.Reset();
    // Five frames are more than the latency of three, so an answer that survived the reset would
    // have arrived by now.
    RunFrames(5);
    EXPECT_FALSE(answered) << "an answer queued before the reset reached the next test";
}

} // namespace
