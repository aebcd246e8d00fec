// The consent wrapper over the local consent service, whose reports come from its own thread.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/ConsentService.h"
#include "engine/testing/TestHost.h"
#include "game/PluginInterface/Consent/GDPRConsent.h"
#include "game/PluginInterface/Consent/QMConsentManagement.h"

using engine::ConsentService;

namespace
{
// Runs the consent wrapper against the local service inside a headless host. Each test sets the
// service's status first, then calls the wrapper, and pumps frames until the service's report has
// crossed from its own thread to the main one.
class ConsentTest : public ::testing::Test
{
protected:
    bool PumpUntil(const std::function<bool()>& _done, int _maxFrames = 300)
    {
        // The condition is tested before the first frame, so one that already holds costs nothing.
        // The sleep gives the service's thread real time to report, since frames alone could run
        // out before it is scheduled. With the default limit that is at least 300 ms.
        for (int i = 0; i < _maxFrames && !_done(); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            host.Frames(1);
        }
        // Asked once more after the loop, so a report taken in the very last frame still counts.
        return _done();
    }
    static int FormShows()
    {
        int n = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test and text
        // after the name does not matter.
        for (const auto& call : ConsentService::Instance().Calls())
            n += call.rfind("ShowForm", 0) == 0 ? 1 : 0;
        return n;
    }

    engine::TestHost host;
};

TEST_F(ConsentTest, AFormAskedForTwiceShowsOnceAndItsDismissalIsHeardOnTheMainThread)
{
    ConsentService::Instance().SetStatus(engine::ConsentStatus::Required);
    // The form stays up until AnswerForm, so the second ShowConsentForm below is sure to meet one
    // that is still showing.
    ConsentService::Instance().SetFormWaitsForAnswer(true);
    EXPECT_FALSE(QMConsentManagement::CanRequestAds());
    EXPECT_TRUE(QMConsentManagement::ShouldShowConsentForm());

    int dismissed = 0;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    QMConsentManagement::AddListenerOnConsentDismissed(
        [&]
        {
            ++dismissed;
            // And-ed with its old value, so one call from another thread leaves it false for the
            // rest of the test.
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        });

    QMConsentManagement::ShowConsentForm();
    QMConsentManagement::ShowConsentForm();
    EXPECT_TRUE(QMConsentManagement::ConsentFormShowing.load());
    EXPECT_EQ(FormShows(), 1);

    ConsentService::Instance().AnswerForm(true);
    ASSERT_TRUE(PumpUntil([&] { return dismissed > 0; }));
    EXPECT_FALSE(QMConsentManagement::ConsentFormShowing.load());
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(QMConsentManagement::CanRequestAds());

    // A later form (the settings screen's button) is shown again.
    QMConsentManagement::ShowConsentForm();
    EXPECT_EQ(FormShows(), 2);
}

TEST_F(ConsentTest, TheRegionFlagFollowsTheServicesInfoUpdate)
{
    ConsentService::Instance().SetStatus(engine::ConsentStatus::Required);
    ConsentService::Instance().SetPrivacyOptionsRequired(true);
    EXPECT_TRUE(QMConsentManagement::CanUpdateConsentStatus());
    EXPECT_TRUE(PumpUntil([] { return GDPRConsent::IsInEU; }))
        << "consent rules apply where a form is required";
}
} // namespace
