/*
 * Checks how remote configuration values move from a JSON file to the caller. A value passes
 * through two steps: Fetch reads the file and holds the result, and Activate makes it visible;
 * until then, and after a failed fetch, the defaults are served. Both steps answer through
 * callbacks on later frames, which the fixture's helpers wrap into return values. The last test
 * needs no service and checks the text conversions of a single value.
 */
#include "ServiceTest.h"

#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/services/RemoteConfigService.h"

namespace
{
using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;
using engine::RemoteConfigFailureReason;
using engine::RemoteConfigFetchBehaviour;
using engine::RemoteConfigFetchStatus;
using engine::RemoteConfigFetchTask;
using engine::RemoteConfigService;
using engine::RemoteConfigSource;
using engine::RemoteConfigValue;
using engine::TimeSpan;

class RemoteConfigServiceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        // RevTimerHold starts at "1" and the tests' files give it other numbers, so the text read
        // back shows whether a default or a fetched value was served.
        remote.SetDefaults({{"RevTimerHold", "1"}, {"StartingCar", "1"}}, nullptr);
        remote.SetRemoteFile(RemoteFile());
    }

    std::filesystem::path RemoteFile() const { return Folder() / "remote.json"; }

    // Gives how the fetch ended, or nothing if the callback has not run after two frames, which is
    // how a hanging fetch is recognised. The default cache age of zero means that earlier fetched
    // values are not reused.
    std::optional<RemoteConfigFetchTask> Fetch(TimeSpan _cacheAge = TimeSpan::Zero())
    {
        std::optional<RemoteConfigFetchTask> task;
        remote.Fetch(_cacheAge, [&](RemoteConfigFetchTask _t) { task = _t; });
        RunFrames(2);
        return task;
    }

    // Tells whether activation changed anything. A callback that never came fails the test and
    // then counts as false, so the caller can go on without reading an empty optional.
    bool Activate()
    {
        std::optional<bool> changed;
        remote.Activate([&](bool _c) { changed = _c; });
        RunFrames(1);
        EXPECT_TRUE(changed.has_value());
        return changed.value_or(false);
    }

    RemoteConfigService& remote = RemoteConfigService::Instance();
};

TEST_F(RemoteConfigServiceTest, DefaultsServeUntilFetchedValuesAreActivated)
{
    // The file mixes a string, an object and a boolean, because values of each kind must come back
    // as text.
    WriteText(RemoteFile(),
              R"({"RevTimerHold": "2.5", "NitroRefillPopup": {"type": "cash", "cost": 5}, "Flag": true})");
    EXPECT_EQ(remote.GetValue("RevTimerHold").Source(), RemoteConfigSource::Default);
    // A key that is neither in the defaults nor in the file gives an empty Static value and no
    // error.
    EXPECT_EQ(remote.GetValue("Missing").Source(), RemoteConfigSource::Static);
    EXPECT_EQ(remote.GetValue("Missing").StringValue(), "");

    ASSERT_EQ(Fetch(), RemoteConfigFetchTask::Completed);
    EXPECT_EQ(remote.LastFetch().status, RemoteConfigFetchStatus::Success);
    EXPECT_EQ(remote.GetValue("RevTimerHold").StringValue(), "1") << "fetched values wait for activation";

    EXPECT_TRUE(Activate());
    RemoteConfigValue hold = remote.GetValue("RevTimerHold");
    EXPECT_EQ(hold.Source(), RemoteConfigSource::Remote);
    EXPECT_DOUBLE_EQ(hold.DoubleValue(), 2.5);
    EXPECT_EQ(hold.LongValue(), 0) << "2.5 is no whole number";
    // An object is served as compact JSON with its keys sorted, so cost comes before type although
    // the file has them the other way round.
    EXPECT_EQ(remote.GetValue("NitroRefillPopup").StringValue(), R"({"cost":5,"type":"cash"})");
    EXPECT_TRUE(remote.GetValue("Flag").BooleanValue());
    // This key is not in the file, and activation must leave its default in place.
    EXPECT_EQ(remote.GetValue("StartingCar").Source(), RemoteConfigSource::Default);
    EXPECT_FALSE(Activate()) << "nothing new was fetched";
}

TEST_F(RemoteConfigServiceTest, FetchFailuresKeepTheDefaults)
{
    // A fixed clock lets the end of throttling be compared exactly at the end of the test.
    Clock::Set(DateTime(2024, 3, 5, 7, 0, 0, DateTimeKind::Utc));
    // The file is valid and holds "9", so a failed fetch that let its values through would show up
    // as 9 in place of the default 1.
    WriteText(RemoteFile(), R"({"RevTimerHold": "9"})");
    struct Case
    {
        RemoteConfigFetchBehaviour behaviour;
        std::optional<RemoteConfigFetchTask> task;
        RemoteConfigFetchStatus status;
        RemoteConfigFailureReason reason;
    };
    // The task and the recorded status are separate answers. A cancelled fetch ends as Cancelled
    // but is recorded as a Failure with reason Error, while a hanging one gives no task at all and
    // stays Pending with no reason.
    const Case cases[] = {
        {RemoteConfigFetchBehaviour::Fail, RemoteConfigFetchTask::Faulted, RemoteConfigFetchStatus::Failure,
         RemoteConfigFailureReason::Error},
        {RemoteConfigFetchBehaviour::Throttle, RemoteConfigFetchTask::Faulted,
         RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Throttled},
        {RemoteConfigFetchBehaviour::Cancel, RemoteConfigFetchTask::Cancelled,
         RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error},
        {RemoteConfigFetchBehaviour::Hang, std::nullopt, RemoteConfigFetchStatus::Pending,
         RemoteConfigFailureReason::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        remote.SetFetchBehaviour(c.behaviour);
        EXPECT_EQ(Fetch(), c.task);
        EXPECT_EQ(remote.LastFetch().status, c.status);
        EXPECT_EQ(remote.LastFetch().reason, c.reason);
        // After a failed or hanging fetch there is nothing to activate, so this must report no
        // change.
        EXPECT_FALSE(Activate());
        EXPECT_EQ(remote.GetValue("RevTimerHold").StringValue(), "1");
    }
    remote.SetFetchBehaviour(RemoteConfigFetchBehaviour::Throttle);
    Fetch();
    // Throttling lasts one hour from the fetch: 07:00 on the fixed clock gives 08:00.
    EXPECT_EQ(remote.LastFetch().throttledEnd, DateTime(2024, 3, 5, 8, 0, 0, DateTimeKind::Utc));
}

TEST_F(RemoteConfigServiceTest, MissingOrBrokenValuesFileFailsTheFetch)
{
    // The empty text stands for a missing file and has to come first, because later rounds leave a
    // file behind. "[1, 2]" is valid JSON but not an object with keys, so it fails too.
    for (const char* content : {"", "{not json", "[1, 2]"})
    {
        SCOPED_TRACE(content);
        // Without this, the message logged in an earlier round would satisfy the history check of
        // the next one.
        engine::Debug::ClearHistory();
        if (*content != '\0')
            WriteText(RemoteFile(), content);
        EXPECT_EQ(Fetch(), RemoteConfigFetchTask::Faulted);
        EXPECT_EQ(remote.LastFetch().status, RemoteConfigFetchStatus::Failure);
        EXPECT_TRUE(engine::Debug::HistoryContains("RemoteConfigService"));
        EXPECT_EQ(remote.GetValue("RevTimerHold").StringValue(), "1");
    }
}

TEST_F(RemoteConfigServiceTest, FetchWithinTheCacheAgeKeepsTheCachedValues)
{
    Clock::Set(DateTime(2024, 3, 5, 7, 0, 0, DateTimeKind::Utc));
    WriteText(RemoteFile(), R"({"RevTimerHold": "2"})");
    // Nothing has been fetched yet, so the file is read in spite of the long cache age.
    Fetch(TimeSpan::FromHours(12));
    Activate();
    WriteText(RemoteFile(), R"({"RevTimerHold": "3"})");

    // The cached values are now 11 hours old, within the 12 allowed. The fetch completes without
    // taking up the "3" in the file, so there is nothing new to activate.
    Clock::Advance(TimeSpan::FromHours(11));
    EXPECT_EQ(Fetch(TimeSpan::FromHours(12)), RemoteConfigFetchTask::Completed);
    EXPECT_FALSE(Activate());
    EXPECT_EQ(remote.GetValue("RevTimerHold").StringValue(), "2");

    // With an age of zero the cached values no longer count as fresh, and the same file is now
    // read.
    EXPECT_EQ(Fetch(TimeSpan::Zero()), RemoteConfigFetchTask::Completed);
    EXPECT_TRUE(Activate());
    EXPECT_EQ(remote.GetValue("RevTimerHold").StringValue(), "3");
}

TEST(RemoteConfigValueTest, ConversionsAreStrictAndFallBackToFalseOrZero)
{
    struct Case
    {
        const char* text;
        bool boolean;
        std::int64_t integer;
        double real;
    };
    // Numbers may have spaces around them or a sign, but the rest of the text must fit: "12abc"
    // gives 0 and not 12, and "nan" is refused. Words such as "true" are booleans without being
    // numbers, and a number like 42 is not true. 9223372036854775807 is the largest 64-bit
    // integer; one more no longer fits and gives 0 as an integer, yet still works as a double.
    const Case cases[] = {
        {"1", true, 1, 1.0},
        {"0", false, 0, 0.0},
        {"true", true, 0, 0.0},
        {"YES", true, 0, 0.0},
        {"on", true, 0, 0.0},
        {"false", false, 0, 0.0},
        {"2.5", false, 0, 2.5},
        {" 42 ", false, 42, 42.0},
        {"-7", false, -7, -7.0},
        {"+3", false, 3, 3.0},
        {"1E-05", false, 0, 1e-05},
        {"12abc", false, 0, 0.0},
        {"", false, 0, 0.0},
        {"nan", false, 0, 0.0},
        {"9223372036854775807", false, 9223372036854775807, 9223372036854775807.0},
        {"9223372036854775808", false, 0, 9223372036854775808.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        RemoteConfigValue value(c.text, RemoteConfigSource::Remote);
        EXPECT_EQ(value.BooleanValue(), c.boolean);
        EXPECT_EQ(value.LongValue(), c.integer);
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.real);
        EXPECT_EQ(value.StringValue(), c.text);
    }
}

} // namespace
