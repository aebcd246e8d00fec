/*
 * Drives the consent service through its statuses and its form and checks what it reports back.
 * Reports are expected on a thread other than the main one, so the fixture's handler copies each
 * report into the main-thread queue, and the tests run frames until it turns up in the received
 * list. That list is therefore touched on the main thread alone, while an atomic flag records a
 * handler call that came on the wrong thread.
 */
#include "ServiceTest.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/ConsentService.h"

namespace
{
using engine::ConsentReport;
using engine::ConsentReportKind;
using engine::ConsentService;
using engine::ConsentStatus;

class ConsentServiceTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        consent.SetReportHandler(
            [this](const ConsentReport& _report)
            {
                // The flag is set and never cleared, so a single call on the main thread is enough
                // to fail the check at the end of a test.
                if (std::this_thread::get_id() == mainThread)
                    reportedOnMainThread = true;
                // The report is captured by value because the queued task runs on a later frame,
                // when the handler's reference may no longer be valid.
                engine::MainThreadQueue::Enqueue([this, _report] { received.push_back(_report); });
            });
    }

    ConsentService& consent = ConsentService::Instance();
    std::vector<ConsentReport> received;
    std::atomic<bool> reportedOnMainThread{false};
    std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ConsentServiceTest, StatusDecidesAdvertsAndTheForm)
{
    struct Case
    {
        ConsentStatus status;
        bool canRequestAds;
        bool formRequired;
    };
    const Case cases[] = {{ConsentStatus::Unknown, false, false},
                          {ConsentStatus::Required, false, true},
                          {ConsentStatus::NotRequired, true, false},
                          {ConsentStatus::Obtained, true, false}};
    // This must come before the loop, which overwrites the status the service starts with.
    EXPECT_EQ(consent.Status(), ConsentStatus::NotRequired);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ConsentService::StatusName(c.status));
        EXPECT_EQ(ConsentService::ParseStatus(ConsentService::StatusName(c.status)), c.status);
        consent.SetStatus(c.status);
        EXPECT_EQ(consent.CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(consent.IsFormRequired(), c.formRequired);

        // Reports from earlier rounds stay in the list, so the wait compares against the count
        // before the request; waiting for a non-empty list would end at once from the second round
        // on.
        std::size_t before = received.size();
        consent.RequestInfoUpdate();
        ASSERT_TRUE(RunFramesUntil([&] { return received.size() > before; }));
        EXPECT_EQ(received.back().kind, ConsentReportKind::InfoUpdated);
        EXPECT_EQ(received.back().consentRequired, c.formRequired);
    }
    EXPECT_FALSE(reportedOnMainThread.load());
}

TEST_F(ConsentServiceTest, HeadlessFormAnswersAtOnceFromTheServiceThread)
{
    for (bool accept : {true, false})
    {
        SCOPED_TRACE(accept);
        // The previous round left the status at Obtained and the privacy flag on, so both are put
        // back to make this round's checks mean something.
        consent.SetStatus(ConsentStatus::Required);
        consent.SetPrivacyOptionsRequired(false);
        consent.SetPresetAnswer(accept);
        std::size_t before = received.size();
        consent.ShowForm();
        ASSERT_TRUE(RunFramesUntil([&] { return received.size() > before; }));
        EXPECT_EQ(received.back().kind, ConsentReportKind::FormClosed);
        EXPECT_EQ(consent.Status(), ConsentStatus::Obtained);
        // Declining also ends in Obtained, so the status alone does not tell whether adverts are
        // allowed after a form; the answer does.
        EXPECT_EQ(consent.CanRequestAds(), accept);
        EXPECT_FALSE(consent.IsFormRequired());
        EXPECT_TRUE(consent.PrivacyOptionsRequired()) << "an answered form may be changed later";
        EXPECT_FALSE(consent.IsFormShowing());
    }
    EXPECT_FALSE(reportedOnMainThread.load());
}

TEST_F(ConsentServiceTest, DialogFormWaitsForItsAnswerAndShowsOnce)
{
    consent.SetStatus(ConsentStatus::Required);
    consent.SetFormWaitsForAnswer(true);
    consent.ShowForm();
    // The second call is logged but must not open another form, which shows later as a single
    // closing report.
    consent.ShowForm();
    RunFrames(3);
    EXPECT_TRUE(consent.IsFormShowing());
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(consent.Calls().size(), 4u); // status, dialog, two shows

    consent.AnswerForm(true);
    // By now no form is left to answer. The three extra frames below give a wrong second report
    // time to arrive before the count is checked.
    consent.AnswerForm(true);
    ASSERT_TRUE(RunFramesUntil([&] { return !received.empty(); }));
    RunFrames(3);
    EXPECT_EQ(received.size(), 1u) << "one form, one closing";
    EXPECT_FALSE(consent.IsFormShowing());
    EXPECT_TRUE(consent.CanRequestAds());
}

} // namespace
