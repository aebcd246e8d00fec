/*
 * Checks the analytics wrapper against the records kept by the engine's analytics service. Events
 * logged before set-up wait in a queue, set-up sends them in order and runs the delayed actions,
 * and later events go straight out. Create only begins the set-up, so the tests run frames until
 * SetUp reports true before they read the records. The reference id and the day of the last device
 * event live in the preference store, so they are tested across restarts.
 */
#include "GameDataTest.h"

#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseData.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"

using engine::AnalyticsRecordKind;
using engine::AnalyticsService;

namespace
{
class QMFirebaseTest : public GameDataTest
{
protected:
    static void StartService()
    {
        QMFirebaseManager::Create(nullptr);
        // ASSERT needs a void function and leaves only this helper, so after a failure the calling
        // test still runs on.
        ASSERT_TRUE(RunFramesUntil([] { return QMFirebaseManager::SetUp(); }));
    }

    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        // The service keeps user properties and crash keys in the same list, so these are filtered
        // out while the order of the events is kept.
        for (const auto& record : AnalyticsService::Instance().Records())
            if (record.kind == AnalyticsRecordKind::Event)
                names.push_back(record.name);
        return names;
    }
};

TEST_F(QMFirebaseTest, EventsWaitForTheServiceAndGoOutFirstInOrder)
{
    auto& analytics = QMFirebaseManager::Analytics();
    analytics.LogEvent("Preloader", "value", "PrePreloaderStart");
    analytics.LogEvent("Count", "value", 7);
    analytics.LogEvent("List", {QMAnalyticsParameter("a", "x"), QMAnalyticsParameter("b", 2.5)});
    analytics.LogEvent("Bare");
    analytics.LogPageView("MenuMain");
    EXPECT_TRUE(EventNames().empty());
    // Five calls were made but four entries wait: a page view is not queued.
    EXPECT_EQ(analytics.Queue().size(), 4u);

    QMFirebaseManager::Create(nullptr);
    // Create has been called but no frame has run, so this event still joins the end of the queue.
    analytics.LogEvent("StillWaiting", "value", 1.5);
    ASSERT_TRUE(RunFramesUntil([] { return QMFirebaseManager::SetUp(); }));
    analytics.LogEvent("After");
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"Preloader", "Count", "List", "Bare", "StillWaiting", "After"}))
        << "the page view before set-up is lost";

    const auto& records = AnalyticsService::Instance().Records();
    // Returns a copy of the first record with that name, or an empty one, so that a missing event
    // fails at the parameter check.
    auto event = [&](const std::string& _name)
    {
        for (const auto& record : records)
            if (record.name == _name)
                return record;
        return engine::AnalyticsRecord{};
    };
    EXPECT_EQ(std::get<std::string>(event("Preloader").parameters.at(0).value), "PrePreloaderStart");
    // std::get throws when the variant holds another type, so these lines check the type as well
    // as the value: the int 7 has to arrive as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(event("Count").parameters.at(0).value), 7);
    EXPECT_EQ(std::get<double>(event("StillWaiting").parameters.at(0).value), 1.5);
    ASSERT_EQ(event("List").parameters.size(), 2u);
    EXPECT_EQ(std::get<std::string>(event("List").parameters[0].value), "x");
    EXPECT_EQ(std::get<double>(event("List").parameters[1].value), 2.5);
    EXPECT_TRUE(event("Bare").parameters.empty());

    analytics.LogPageView("MenuMain");
    // Once set up, a page view is recorded as a screen_view event. A count of one also proves that
    // the earlier page view was not sent late.
    EXPECT_EQ(AnalyticsService::Instance().Events("screen_view").size(), 1u);
    EXPECT_TRUE(QMFirebaseManager::Analytics().Queue().empty());
}

TEST_F(QMFirebaseTest, SetUpAttachesTheReferenceIdAndRunsTheDelayedActions)
{
    int ran = 0;
    // Added before set-up begins, since set-up is what runs the list.
    QMFirebaseManager::Service().delayedActions.push_back([&] { ++ran; });
    StartService();
    EXPECT_EQ(ran, 1);
    const std::string id = QMFirebaseManager::GetUniqueReferenceId();
    bool property = false, crashKey = false;
    for (const auto& record : AnalyticsService::Instance().Records())
    {
        // The id is expected in two places, as a user property and as a crash key. The flags
        // gather over all records, so their order does not matter.
        property |= record.kind == AnalyticsRecordKind::UserProperty && record.name == "Reference" &&
                    record.value == id;
        crashKey |=
            record.kind == AnalyticsRecordKind::CrashKey && record.name == "Reference" && record.value == id;
    }
    EXPECT_TRUE(property);
    EXPECT_TRUE(crashKey);
    // The wrapper can be created once per run; a second Create throws.
    EXPECT_THROW(QMFirebaseManager::Create(), std::logic_error);
}

TEST_F(QMFirebaseTest, AFailedDependencyCheckLeavesTheWrapperNotSetUp)
{
    // The answer has to be in place before Create, because the check is part of the set-up.
    AnalyticsService::Instance().SetDependencyAnswer(engine::AnalyticsDependencyStatus::Unavailable);
    QMFirebaseManager::Create(nullptr);
    // A fixed number of frames, since there is no success to wait for.
    RunFrames(5);
    EXPECT_FALSE(QMFirebaseManager::SetUp());
    EXPECT_EQ(
        engine::Debug::CountContaining("QMFirebaseManager:: Manager: Could not resolve all dependencies"),
        1u);

    // Events keep waiting, but never without bound.
    for (std::size_t i = 0; i < QMFirebaseInterface::QMFirebaseAnalytics::MaxQueuedEvents + 5; ++i)
        QMFirebaseManager::Analytics().LogEvent("Frame", "value", static_cast<std::int64_t>(i));
    const auto& queue = QMFirebaseManager::Analytics().Queue();
    EXPECT_EQ(queue.size(), QMFirebaseInterface::QMFirebaseAnalytics::MaxQueuedEvents);
    // Values count up from 0 and five more than the limit are logged, so 0 to 4 are dropped and 5
    // is now at the front.
    EXPECT_EQ(queue.front().paramValueLong, 5) << "the oldest go first";
    // Five events were dropped but the warning appears once, which keeps a long failure from
    // flooding the log.
    EXPECT_EQ(engine::Debug::CountContaining("oldest waiting events are being dropped"), 1u);
}

TEST_F(QMFirebaseTest, TheReferenceIdLastsForTheInstallation)
{
    const std::string id = QMFirebaseManager::GetUniqueReferenceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    EXPECT_EQ(QMFirebaseManager::GetUniqueReferenceId(), id);
    // Restart reads the preference file again, so an id that was not saved first would be lost.
    engine::PreferenceStore::Save();
    Restart();
    EXPECT_EQ(QMFirebaseManager::GetUniqueReferenceId(), id);
    // With the store emptied there is no id to read back, so the next call has to make a new one.
    engine::PreferenceStore::DeleteAll();
    engine::Random::InitState(42);
    const std::string fresh = QMFirebaseManager::GetUniqueReferenceId();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
}

TEST_F(QMFirebaseTest, APaidImpressionCarriesItsSixParametersInOrder)
{
    StartService();
    QMFirebaseManager::Analytics().LogPaidAdImpression("Network", "unit-1", "EUR", 0.0125, 12500, 2);
    const auto events = AnalyticsService::Instance().Events("paid_ad_impression");
    ASSERT_EQ(events.size(), 1u);
    const auto& p = events[0].parameters;
    ASSERT_EQ(p.size(), 6u);
    // The recorded order differs from the argument order of the call. The amount is sent twice, as
    // 0.0125 and in millionths: 0.0125 times 1,000,000 is 12500.
    const std::vector<std::string> names = {"valuemicros", "value",    "currency",
                                            "precision",   "adunitid", "network"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(p[i].name, names[i]);
    EXPECT_EQ(std::get<std::int64_t>(p[0].value), 12500);
    EXPECT_EQ(std::get<double>(p[1].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(p[2].value), "EUR");
    EXPECT_EQ(std::get<std::int64_t>(p[3].value), 2);
    EXPECT_EQ(std::get<std::string>(p[4].value), "unit-1");
    EXPECT_EQ(std::get<std::string>(p[5].value), "Network");
}

TEST_F(QMFirebaseTest, TheDeviceEventIsSentAtMostOnceInThirtyDays)
{
    struct Case
    {
        const char* stored; // nullptr: no entry
        bool sent;
    };
    const engine::DateTime today = engine::DateTime::Today();
    // The two dates lie on either side of the limit: 29 days ago is too recent, 30 days ago is
    // due. If today is 5 March 2024 they are written as "5:2:2024" and "4:2:2024", day first and
    // without leading zeros.
    const engine::DateTime recent = today.AddDays(-29);
    const engine::DateTime due = today.AddDays(-30);
    const std::string recentText = std::to_string(recent.Day()) + ":" + std::to_string(recent.Month()) + ":" +
                                   std::to_string(recent.Year());
    const std::string dueText =
        std::to_string(due.Day()) + ":" + std::to_string(due.Month()) + ":" + std::to_string(due.Year());
    // The cases keep pointers into the two strings above, which therefore have to outlive the
    // loop. The last two entries have the right number of colons but name no real date, and count
    // as no entry. The nullptr case comes first, before any pass has stored a date.
    const Case cases[] = {{nullptr, true},
                          {recentText.c_str(), false},
                          {dueText.c_str(), true},
                          {"32:13:2024", true},
                          {"::", true}};
    for (const Case& c : cases)
    {
        Restart();
        // Load gives a const reference, so the cast lets the test switch the event on. This and
        // the stored date must be set before StartService, because set-up decides whether to send.
        const_cast<QMFirebaseData&>(QMFirebaseData::Load()).triggerHardwareEvent = true;
        engine::SystemInfo::SetSystemMemorySize(4096);
        if (c.stored)
            engine::PreferenceStore::SetString(QMFirebaseManager::LastHardwareEventKey, c.stored);
        StartService();
        const auto events = AnalyticsService::Instance().Events("DeviceInfo");
        ASSERT_EQ(events.size(), c.sent ? 1u : 0u) << (c.stored ? c.stored : "no entry");
        if (!c.sent)
            continue;
        ASSERT_EQ(events[0].parameters.size(), 4u);
        EXPECT_EQ(events[0].parameters[0].name, "item_category");
        EXPECT_EQ(std::get<std::int64_t>(events[0].parameters[2].value), 4096);
        EXPECT_EQ(std::get<std::string>(events[0].parameters[3].value), "1920x1080");
        // Sending stores today's date in the same unpadded form, which starts the next thirty
        // days.
        EXPECT_EQ(engine::PreferenceStore::GetString(QMFirebaseManager::LastHardwareEventKey),
                  std::to_string(today.Day()) + ":" + std::to_string(today.Month()) + ":" +
                      std::to_string(today.Year()));
    }
}
} // namespace
