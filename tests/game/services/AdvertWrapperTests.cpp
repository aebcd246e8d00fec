// The rewarded advert wrapper over the local advert service, whose reports come from its own thread.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/AdvertService.h"
#include "engine/testing/TestHost.h"
#include "game/PluginInterface/AdMob/QMAdMobManager.h"
#include "game/PluginInterface/AdMob/QMPaidAdImpressionData.h"
#include "game/PluginInterface/Consent/AgeVerification.h"
#include "game/PluginInterface/Consent/GDPRConsent.h"

using engine::AdvertService;
using engine::AdvertShowOutcome;
using Stage = QMAdMobInterface::QMRewarded::LoadingStage;

namespace
{
// Writes what the wrapper reports into one list of strings, so a test can check both how often
// something happened and in what order. Paid impressions go into a second list because their
// values are checked too. The listeners capture this fixture and must not be called after it is
// gone.
class AdvertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QMAdMobManager::AddListenerAdvertBlocker([this](bool _on)
                                                 { events.push_back(_on ? "blocker on" : "blocker off"); });
        QMAdMobManager::AddListenerAdvertOpening([this] { events.push_back("opening"); });
        QMAdMobManager::AddListenerAdvertClosing([this] { events.push_back("closing"); });
        QMAdMobManager::AddListenerRewardedEarnedReward([this](const std::string& _p)
                                                        { events.push_back("reward " + _p); });
        QMAdMobManager::AddListenerOnPaidAdImpression([this](const QMPaidAdImpressionData& _d)
                                                      { paid.push_back(_d); });
    }

    // One frame. _paced keeps game time from running ahead of the service's real-time latency.
    void Frame(bool _paced = false)
    {
        // Pump counts a frame as 1/60 s, about 16.7 ms. Sleeping 1 ms runs through long game waits
        // quickly and still gives the service's thread time to report; 16 ms is for tests where a
        // real load latency matters.
        std::this_thread::sleep_for(std::chrono::milliseconds(_paced ? 16 : 1));
        host.Frames(1);
    }
    void Pump(double _seconds, bool _paced = false)
    {
        // Seconds are turned into whole frames, so 4.5 s is 270 frames.
        for (int i = 0; i < static_cast<int>(_seconds * 60.0); ++i)
            Frame(_paced);
    }
    // Checks before each frame and once more after the last, so a condition met by the final frame
    // still counts.
    bool PumpUntil(const std::function<bool()>& _done, double _maxSeconds, bool _paced = false)
    {
        for (int i = 0; i < static_cast<int>(_maxSeconds * 60.0); ++i)
        {
            if (_done())
                return true;
            Frame(_paced);
        }
        return _done();
    }
    // Creation takes some frames, so this waits for the Created status. A failed ASSERT leaves
    // only this helper: the failure is recorded, but the calling test runs on.
    void CreateService()
    {
        QMAdMobManager::Create();
        ASSERT_TRUE(PumpUntil(
            [] { return QMAdMobManager::CreationStatus() == QMAdMobCreationStatus::Created; }, 5.0));
    }
    // Both callbacks write to the same list as the listeners, so their place between the reward
    // and the blocker can be checked.
    void Show(const std::string& _placement = "EndOfRaceDoubleCoins")
    {
        QMAdMobManager::Rewarded().Show(
            _placement, [this] { events.push_back("complete"); }, [this] { events.push_back("fail"); });
    }
    int Count(const std::string& _event) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e == _event ? 1 : 0;
        return n;
    }
    int Ends() const { return Count("complete") + Count("fail"); }
    static int Calls(const std::string& _prefix)
    {
        int n = 0;
        // A search from the end that is limited to position 0 can match only at the start, so text
        // after the call's name does not matter.
        for (const auto& call : AdvertService::Instance().Calls())
            n += call.rfind(_prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    engine::TestHost host;
    std::vector<std::string> events;
    std::vector<QMPaidAdImpressionData> paid;
};

// One way an attempt can end. beforeCreate sets conditions that must already hold for the load
// made at creation, and beforeShow sets how the show itself turns out.
struct OutcomeCase
{
    const char* name;
    std::function<void()> beforeCreate;
    std::function<void()> beforeShow;
    bool completes;
};

TEST_F(AdvertTest, EveryServiceOutcomeEndsTheAttemptInExactlyOneCallback)
{
    AdvertService& service = AdvertService::Instance();
    const std::vector<OutcomeCase> cases = {
        {"reward", [] {}, [] {}, true},
        {"fail to show", [] {}, [&] { service.SetShowOutcome(AdvertShowOutcome::FailToShow); }, false},
        {"closed without reward", [] {},
         [&] { service.SetShowOutcome(AdvertShowOutcome::CloseWithoutReward); }, false},
        {"no fill", [&] { service.SetFill(false); }, [] {}, false},
        {"offline",
         [&]
         {
             service.SetOffline(true);
             engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
         },
         [] {}, false},
    };
    for (const OutcomeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetAll();
        // The reset removes the listeners, so they are registered again. If the old ones were
        // still there, each event would be recorded twice and the counts of one would fail.
        SetUp();
        events.clear();
        paid.clear();
        c.beforeCreate();
        CreateService();
        c.beforeShow();
        Show("EndOfRaceDoubleCoins");
        EXPECT_EQ(Ends(), 0) << "no callback during the call";
        // The blocker goes up inside the call, before any frame has run.
        ASSERT_EQ(events.front(), "blocker on");
        // Eight seconds outlast both limits tested below, four seconds without a network and five
        // for an advert left open.
        Pump(8.0);

        EXPECT_EQ(Ends(), 1);
        EXPECT_EQ(Count(c.completes ? "complete" : "fail"), 1);
        EXPECT_EQ(Count("blocker off"), 1);
        // The closing report may come after the blocker has gone. It is therefore accepted as the
        // last event, and the one before it must then be the blocker.
        EXPECT_EQ(events.back() == "closing" ? events[events.size() - 2] : events.back(), "blocker off");
        if (c.completes)
        {
            // Reward listeners, then the completion, then the blocker goes.
            auto reward = std::find(events.begin(), events.end(), "reward EndOfRaceDoubleCoins");
            ASSERT_NE(reward, events.end());
            EXPECT_EQ(*(reward + 1), "complete");
            EXPECT_EQ(*(reward + 2), "blocker off");
            ASSERT_EQ(paid.size(), 1u);
            // The service counts in millionths and listeners get whole units, so 2500000 would
            // arrive as 2.5.
            EXPECT_DOUBLE_EQ(paid[0].value, AdvertService::PaidValueMicros / 1000000.0);
            EXPECT_EQ(paid[0].currency, AdvertService::PaidCurrency);
        }
        else
            EXPECT_EQ(Count("reward EndOfRaceDoubleCoins"), 0) << "no reward on a failed attempt";
    }
}

TEST_F(AdvertTest, AnAdvertLeftOpenFailsAfterFiveSecondsAndItsLateRewardIsIgnored)
{
    CreateService();
    // A duration of -1 keeps the advert on screen until CloseShownAdvert is called.
    AdvertService::Instance().SetShowDuration(std::chrono::milliseconds(-1));
    Show();
    ASSERT_TRUE(PumpUntil([this] { return Count("opening") == 1; }, 1.0));
    Pump(4.5);
    EXPECT_EQ(Ends(), 0) << "ten half-second checks first";
    // This brings the total to 5.5 s, past the tenth check at 5 s.
    Pump(1.0);
    EXPECT_EQ(Count("fail"), 1);

    // The player finally watches it to the end: no second end, no reward after the failure.
    AdvertService::Instance().CloseShownAdvert();
    Pump(1.0);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Count("reward EndOfRaceDoubleCoins"), 0);
    EXPECT_EQ(Count("blocker off"), 1);
    EXPECT_EQ(Count("closing"), 1) << "the audio comes back";
}

TEST_F(AdvertTest, NoNetworkFailsAfterEightHalfSecondWaitsEvenWhileTheGameIsFrozen)
{
    // Going offline before creation makes the first load fail as well, so Show finds no advert
    // ready.
    AdvertService::Instance().SetOffline(true);
    CreateService();
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // At a scale of 0 a wait in scaled time would never end, so the failure below proves that the
    // wait uses unscaled time.
    engine::Time::SetTimeScale(0.0f);
    Show("NitroEmptyPopup");
    // Eight waits of 0.5 s make 4 s: nothing may happen by 3.9 s, and the failure must be there by
    // 4.2 s.
    Pump(3.9);
    EXPECT_EQ(Ends(), 0);
    Pump(0.3);
    EXPECT_EQ(Count("fail"), 1);
    EXPECT_EQ(events.back(), "blocker off");
}

TEST_F(AdvertTest, ALoadUnderWayIsShownOnTheFrameItArrives)
{
    // This latency is real time. At 1 ms a frame, four seconds of game time would pass in about
    // 240 ms, before the advert arrives, so the waits in this test are paced.
    AdvertService::Instance().SetLoadLatency(std::chrono::milliseconds(300));
    QMAdMobManager::Create();
    // Waits for the load to be running, not merely for the service to exist, because Show has to
    // be called in the middle of it.
    ASSERT_TRUE(
        PumpUntil([] { return QMAdMobManager::Rewarded().onAdvertLoaded == Stage::InProgress; }, 2.0, true));
    Show("TestDrive");
    ASSERT_TRUE(PumpUntil([] { return Calls("ShowRewarded") == 1; }, 3.0, true));
    Pump(0.5, true);
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(Ends(), 1);
    EXPECT_EQ(Calls("LoadRewarded"), 1) << "the load under way is waited for, not asked again";
}

TEST_F(AdvertTest, LaterAttemptsAskForANewAdvertAfterAFailedLoadAndAfterAShownOne)
{
    AdvertService& service = AdvertService::Instance();
    service.SetFill(false);
    CreateService();
    // The load made at creation has to be over before fill is turned back on. Otherwise it might
    // still succeed, and the new request would not be tested.
    ASSERT_TRUE(
        PumpUntil([] { return QMAdMobManager::Rewarded().onAdvertLoaded != Stage::InProgress; }, 1.0));

    service.SetFill(true);
    service.SetLoadLatency(std::chrono::milliseconds(300));
    Show("PlusTwoFuelFromPopup");
    ASSERT_TRUE(PumpUntil([this] { return Ends() == 1; }, 3.0, true));
    EXPECT_EQ(Count("complete"), 1) << "the failed load does not end adverts for the run";

    // Right after a shown advert the next one is still loading: the attempt waits for it.
    Show("PlusOneFuelFromFuelMenu");
    // The list is not cleared between attempts, so the second one has ended when the total reaches
    // 2.
    ASSERT_TRUE(PumpUntil([this] { return Ends() == 2; }, 3.0, true));
    EXPECT_EQ(Count("complete"), 2);
    EXPECT_EQ(Count("fail"), 0);
}

TEST_F(AdvertTest, AShowBeforeTheServiceExistsFailsWithoutRequestingAnAdvert)
{
    // Create is not called in this test. The attempt still waits its four seconds before it fails,
    // as it does without a network.
    Show("TestDrive");
    Pump(3.9);
    EXPECT_EQ(Ends(), 0);
    Pump(0.3);
    EXPECT_EQ(Count("fail"), 1);
    EXPECT_EQ(Calls("LoadRewarded"), 0) << "no request before consent set the service up";
}

TEST_F(AdvertTest, ASecondShowDuringAnAttemptIsRefusedAndTheFirstKeepsItsCallbacks)
{
    CreateService();
    AdvertService::Instance().SetShowDuration(std::chrono::milliseconds(-1));
    Show("EndOfRaceDoubleCoins");
    ASSERT_TRUE(PumpUntil([this] { return Count("opening") == 1; }, 1.0));

    bool secondFailed = false;
    // These callbacks stay out of the event list, so the counts below belong to the first attempt
    // alone.
    QMAdMobManager::Rewarded().Show(
        "EndOfRaceDoubleRep", [] {}, [&] { secondFailed = true; });
    EXPECT_FALSE(secondFailed) << "not during the call";
    Frame();
    EXPECT_TRUE(secondFailed);

    AdvertService::Instance().CloseShownAdvert();
    ASSERT_TRUE(PumpUntil([this] { return Ends() == 1; }, 1.0));
    EXPECT_EQ(Count("complete"), 1);
    EXPECT_EQ(Count("reward EndOfRaceDoubleCoins"), 1);
    // One blocker event of each kind shows that the refused attempt neither raised the blocker
    // again nor took it down early.
    EXPECT_EQ(Count("blocker on"), 1);
    EXPECT_EQ(Count("blocker off"), 1);
}

TEST_F(AdvertTest, TheRequestConfigurationCarriesRegionAndAgeAndFollowsAgeChanges)
{
    // The region is set before creation because the first configuration is sent then, with age 0.
    // Choosing an age sends a second one with 16, which is why two are expected in that order.
    GDPRConsent::IsInEU = true;
    CreateService();
    AgeVerification::SetSelectedAge(16);
    const auto configurations = AdvertService::Instance().RequestConfigurations();
    ASSERT_EQ(configurations.size(), 2u);
    EXPECT_TRUE(configurations[0].underConsentRules);
    EXPECT_EQ(configurations[0].age, 0);
    EXPECT_EQ(configurations[1].age, 16);
    EXPECT_TRUE(configurations[1].testDeviceIds.empty());

    QMAdMobManager::Create();
    EXPECT_EQ(Calls("Initialize"), 1) << "the service starts once";
}
} // namespace
