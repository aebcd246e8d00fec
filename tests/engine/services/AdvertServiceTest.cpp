/*
 * Tests the rewarded advert service from loading through showing to closing, using its controls
 * for latency, fill, connection, outcome and duration to set up each case. A report reaches the
 * received list only when the main thread runs frames, so the tests run frames before they look at
 * it. The list keeps growing during a test, which is why many checks note its size first and
 * compare only what came after. The shared service instance is used throughout, apart from one
 * local service that tests destruction.
 */
#include "ServiceTest.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/AdvertService.h"

namespace
{
using engine::AdvertReport;
using engine::AdvertReportKind;
using engine::AdvertService;
using engine::AdvertShowOutcome;
using Kinds = std::vector<AdvertReportKind>;
using std::chrono::milliseconds;

// Receives reports the way the game's wrapper does: on the service's thread each report is queued to
// the main thread, and only the main thread looks at them.
class AdvertServiceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        Listen(adverts);
    }

    void Listen(AdvertService& _service)
    {
        _service.SetReportHandler(
            [this](const AdvertReport& _report)
            {
                // The flag is set but not cleared again, so a single report on the wrong thread
                // still shows at the end of a test. It is atomic because the handler may run on
                // another thread.
                if (std::this_thread::get_id() == mainThread)
                    reportedOnMainThread = true;
                // The report is captured by value, as the queued function runs after the handler
                // has returned. With the push done on the main thread, the list needs no lock.
                engine::MainThreadQueue::Enqueue([this, _report] { received.push_back(_report); });
            });
    }

    Kinds ReceivedKinds(std::size_t _from = 0) const
    {
        Kinds kinds;
        for (std::size_t i = _from; i < received.size(); ++i)
            kinds.push_back(received[i].kind);
        return kinds;
    }

    // This waits for at least _count reports, so more may have come. A test that must rule out
    // extra ones runs a few more frames and compares the whole list.
    bool RunUntilReceived(std::size_t _count, milliseconds _limit = milliseconds(5000))
    {
        return RunFramesUntil([&] { return received.size() >= _count; }, _limit);
    }

    void LoadAndWait()
    {
        std::size_t before = received.size();
        adverts.LoadRewarded("rewarded-unit");
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntilReceived(before + 1));
        ASSERT_EQ(received.back().kind, AdvertReportKind::Loaded);
    }

    AdvertService& adverts = AdvertService::Instance();
    std::vector<AdvertReport> received;
    std::atomic<bool> reportedOnMainThread{false};
    // Taken while the fixture is constructed, which happens on the thread that runs the test.
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdvertServiceTest, InitialisationAnswersOnTheServiceThread)
{
    std::atomic<bool> done{false};
    std::atomic<bool> onMain{false};
    adverts.Initialize(
        [&]
        {
            // Stored before done, so once the test sees done as true this value is final.
            onMain = std::this_thread::get_id() == mainThread;
            done = true;
        });
    ASSERT_TRUE(RunFramesUntil([&] { return done.load(); }));
    EXPECT_FALSE(onMain.load());
    EXPECT_TRUE(adverts.IsInitialized());
}

TEST_F(AdvertServiceTest, RewardedShowReportsInOrderThenLoadsTheNextAdvert)
{
    LoadAndWait();
    EXPECT_TRUE(adverts.IsRewardedReady());
    adverts.SetLoadLatency(milliseconds(300)); // the next advert must not be back before the check below
    adverts.ShowRewarded();
    EXPECT_FALSE(adverts.IsRewardedReady()) << "a shown advert is used up";
    // Six is the one Loaded report from LoadAndWait and the five that a full show gives.
    ASSERT_TRUE(RunUntilReceived(6));
    EXPECT_EQ(ReceivedKinds(1),
              (Kinds{AdvertReportKind::Opened, AdvertReportKind::PaidImpression,
                     AdvertReportKind::RewardEarned, AdvertReportKind::Closed, AdvertReportKind::Loaded}));
    // Index 2 follows Loaded and Opened. The reference into the vector holds only while nothing is
    // added, so no frames may run before the last use of it.
    const AdvertReport& paid = received[2];
    EXPECT_EQ(paid.valueMicros, AdvertService::PaidValueMicros);
    EXPECT_EQ(paid.currency, AdvertService::PaidCurrency);
    EXPECT_EQ(paid.adSource, AdvertService::PaidSource);
    EXPECT_EQ(paid.unitId, "rewarded-unit");
    EXPECT_EQ(paid.precision, 1);
    EXPECT_FALSE(reportedOnMainThread.load());
    EXPECT_TRUE(adverts.IsRewardedReady());
}

TEST_F(AdvertServiceTest, LoadFailuresReportTheirCause)
{
    struct Case
    {
        bool fill;
        bool offline;
        int code;
    };
    // The last case has neither fill nor a connection and expects 2, not 3: being offline takes
    // precedence over having no advert.
    for (Case c : {Case{false, false, 3}, Case{true, true, 2}, Case{false, true, 2}})
    {
        SCOPED_TRACE(c.code);
        adverts.SetFill(c.fill);
        adverts.SetOffline(c.offline);
        std::size_t before = received.size();
        adverts.LoadRewarded("rewarded-unit");
        ASSERT_TRUE(RunUntilReceived(before + 1));
        EXPECT_EQ(received.back().kind, AdvertReportKind::FailedToLoad);
        EXPECT_EQ(received.back().errorCode, c.code);
        EXPECT_FALSE(adverts.IsRewardedReady());
    }
}

TEST_F(AdvertServiceTest, EveryShownAdvertEndsInARewardOrAFailureToShow)
{
    struct Case
    {
        AdvertShowOutcome outcome;
        Kinds kinds;
    };
    // A show that fails outright has no Opened or Closed report, while one closed early reports
    // FailedToShow before Closed. Both go on to load the next advert.
    const Case cases[] = {
        {AdvertShowOutcome::FailToShow, {AdvertReportKind::FailedToShow, AdvertReportKind::Loaded}},
        {AdvertShowOutcome::CloseWithoutReward,
         {AdvertReportKind::Opened, AdvertReportKind::PaidImpression, AdvertReportKind::FailedToShow,
          AdvertReportKind::Closed, AdvertReportKind::Loaded}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        LoadAndWait();
        adverts.SetShowOutcome(c.outcome);
        std::size_t before = received.size();
        adverts.ShowRewarded();
        ASSERT_TRUE(RunUntilReceived(before + c.kinds.size()));
        // Extra frames give a surplus report time to arrive and break the exact comparison below.
        RunFrames(3);
        EXPECT_EQ(ReceivedKinds(before), c.kinds);
    }
}

TEST_F(AdvertServiceTest, ShowWithoutALoadedAdvertFailsToShow)
{
    adverts.ShowRewarded();
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_EQ(received[0].kind, AdvertReportKind::FailedToShow);
    EXPECT_EQ(received[0].message, "The advert is not ready");
}

TEST_F(AdvertServiceTest, AdvertStaysOnScreenUntilClosed)
{
    // A negative duration keeps the advert up until CloseShownAdvert is called.
    adverts.SetShowDuration(milliseconds(-1));
    LoadAndWait();
    adverts.ShowRewarded();
    // The three are Loaded, Opened and PaidImpression; the reward comes only with the close.
    ASSERT_TRUE(RunUntilReceived(3));
    EXPECT_TRUE(adverts.IsShowing());
    RunFrames(5);
    EXPECT_EQ(received.size(), 3u) << "nothing more until the player closes it";

    // A second show is refused with a message of its own and leaves the first advert up, as the
    // reward reported after the close proves.
    adverts.ShowRewarded();
    ASSERT_TRUE(RunUntilReceived(4));
    EXPECT_EQ(received[3].kind, AdvertReportKind::FailedToShow);
    EXPECT_EQ(received[3].message, "An advert is already showing");

    adverts.CloseShownAdvert();
    // The second close must add nothing: the list from index 4 has to hold exactly one reward, one
    // close and one load.
    adverts.CloseShownAdvert();
    ASSERT_TRUE(RunUntilReceived(7));
    RunFrames(3);
    EXPECT_EQ(ReceivedKinds(4),
              (Kinds{AdvertReportKind::RewardEarned, AdvertReportKind::Closed, AdvertReportKind::Loaded}));
    EXPECT_FALSE(adverts.IsShowing());
}

TEST_F(AdvertServiceTest, LoadTakesItsLatency)
{
    adverts.SetLoadLatency(milliseconds(150));
    // The clock starts before the load is asked for, so the measured time cannot come out shorter
    // than the latency. A steady clock is not moved by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    adverts.LoadRewarded("rewarded-unit");
    EXPECT_FALSE(adverts.IsRewardedReady());
    ASSERT_TRUE(RunUntilReceived(1));
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(150));
    EXPECT_EQ(received[0].kind, AdvertReportKind::Loaded);
}

TEST_F(AdvertServiceTest, ThousandAttemptsReportInOrderWithNoneLostOrRepeated)
{
    LoadAndWait();
    const Kinds attempt{AdvertReportKind::Opened, AdvertReportKind::PaidImpression,
                        AdvertReportKind::RewardEarned, AdvertReportKind::Closed, AdvertReportKind::Loaded};
    for (int i = 0; i < 1000; ++i)
    {
        std::size_t before = received.size();
        // No load is asked for inside the loop; each attempt relies on the advert that the one
        // before it loaded by itself.
        ASSERT_TRUE(adverts.IsRewardedReady()) << "attempt " << i;
        adverts.ShowRewarded();
        ASSERT_TRUE(RunUntilReceived(before + attempt.size())) << "attempt " << i;
        ASSERT_EQ(ReceivedKinds(before), attempt) << "attempt " << i;
    }
    RunFrames(3);
    // The first load and 1000 attempts of five reports make 5001.
    EXPECT_EQ(received.size(), 1u + 1000u * attempt.size());
    EXPECT_FALSE(reportedOnMainThread.load());
}

TEST_F(AdvertServiceTest, ResetAndDestructionStopTheServiceThreadPromptly)
{
    adverts.SetLoadLatency(milliseconds(10000));
    adverts.LoadRewarded("rewarded-unit");
    auto start = std::chrono::steady_clock::now();
    adverts.Reset();
    // The load would take 10 seconds, so a Reset that waited for it would miss this limit of 2
    // seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(2000));
    RunFrames(3);
    EXPECT_TRUE(received.empty());
    EXPECT_FALSE(adverts.IsRewardedReady());

    {
        // This service is destroyed at the closing brace with its load still pending. Its handler
        // points into the fixture, which outlives it.
        AdvertService local;
        Listen(local);
        local.SetLoadLatency(milliseconds(10000));
        local.LoadRewarded("rewarded-unit");
    }
    RunFrames(3);
    EXPECT_TRUE(received.empty());
}

TEST_F(AdvertServiceTest, RequestConfigurationsAreKept)
{
    adverts.SetRequestConfiguration({true, 16, {"device-a"}});
    adverts.SetRequestConfiguration({false, 30, {}});
    auto configurations = adverts.RequestConfigurations();
    ASSERT_EQ(configurations.size(), 2u);
    EXPECT_TRUE(configurations[0].underConsentRules);
    EXPECT_EQ(configurations[0].age, 16);
    EXPECT_EQ(configurations[0].testDeviceIds, std::vector<std::string>{"device-a"});
    EXPECT_EQ(configurations[1].age, 30);
    // The call log gives the number of test devices, not their names.
    EXPECT_EQ(adverts.Calls().back(), "SetRequestConfiguration consentRules=0 age=30 testDevices=0");
}

} // namespace
