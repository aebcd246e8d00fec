/*
 * Tests that the analytics service answers dependency checks as told and records events, user
 * properties and crash keys both in memory and in a file. The file holds one JSON object a line,
 * and FileLines parses it back so that the two records can be compared. Answers to a dependency
 * check come through the main thread's frames, so a test has to run frames to see one, or to show
 * that none comes.
 */
#include "ServiceTest.h"

#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/AnalyticsService.h"

namespace
{
using engine::AnalyticsDependencyStatus;
using engine::AnalyticsParameter;
using engine::AnalyticsRecordKind;
using engine::AnalyticsService;

class AnalyticsServiceTest : public ServiceTest
{
protected:
    AnalyticsService& analytics = AnalyticsService::Instance();

    // The ordered JSON type keeps keys in the order of the file, so a dump can be compared with
    // exact text. A line that is not valid JSON makes parse throw, which fails the test.
    std::vector<nlohmann::ordered_json> FileLines() const
    {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(ReadText(analytics.EventsFile()));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersAsControlledOnALaterFrame)
{
    // The empty optional stands for a check that is not answered at all.
    for (std::optional<AnalyticsDependencyStatus> answer :
         {std::optional(AnalyticsDependencyStatus::Available),
          std::optional(AnalyticsDependencyStatus::Unavailable), std::optional<AnalyticsDependencyStatus>()})
    {
        SCOPED_TRACE(answer ? AnalyticsService::StatusName(*answer) : "never");
        analytics.SetDependencyAnswer(answer);
        std::optional<AnalyticsDependencyStatus> got;
        analytics.CheckDependencies([&](AnalyticsDependencyStatus _s) { got = _s; });
        EXPECT_FALSE(got.has_value());
        RunFrames(5);
        // In the last case both sides are empty, and two empty optionals compare equal.
        EXPECT_EQ(got, answer);
    }
}

TEST_F(AnalyticsServiceTest, EventsKeepTheirTypedParametersInOrderInMemoryAndInTheFile)
{
    analytics.LogEvent("TutorialStart");
    analytics.LogEvent("RaceWon", "track", std::string("Track1Night"));
    // The number is far beyond 32 bits, and the explicit type picks the integer alternative of the
    // parameter's value.
    analytics.LogEvent("CashEarned", "amount", std::int64_t{640000000000000000});
    analytics.LogEvent("BestTime", "seconds", 9.875);
    analytics.LogEvent("paid_ad_impression",
                       std::vector<AnalyticsParameter>{{"valuemicros", std::int64_t{10000}},
                                                       {"value", 0.01},
                                                       {"currency", std::string("USD")}});
    analytics.LogScreenView("MainMenu");
    analytics.SetUserProperty("Reference", "abc123");
    analytics.SetCrashKey("Reference", "abc123");

    const auto& records = analytics.Records();
    // Five events, one screen view, one user property and one crash key make eight records, in the
    // order of the calls.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_TRUE(records[0].parameters.empty());
    // std::get throws if the value is held as another type, so these lines check the stored type
    // as well as the number.
    EXPECT_EQ(std::get<std::int64_t>(records[2].parameters[0].value), 640000000000000000);
    EXPECT_EQ(std::get<double>(records[3].parameters[0].value), 9.875);
    ASSERT_EQ(analytics.Events("screen_view").size(), 1u);
    EXPECT_EQ(std::get<std::string>(analytics.Events("screen_view")[0].parameters[0].value), "MainMenu");
    // A screen view is kept as an ordinary event with the name screen_view, and the screen is its
    // one checked parameter.
    EXPECT_EQ(analytics.Events("screen_view")[0].parameters[0].name, "screen_name");
    EXPECT_EQ(records[6].kind, AnalyticsRecordKind::UserProperty);
    EXPECT_EQ(records[7].kind, AnalyticsRecordKind::CrashKey);

    std::vector<nlohmann::ordered_json> lines = FileLines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].dump(), R"({"type":"event","name":"TutorialStart","params":{}})");
    EXPECT_EQ(lines[2]["params"]["amount"].get<std::int64_t>(), 640000000000000000)
        << "64-bit values stay exact";
    EXPECT_EQ(
        lines[4].dump(),
        R"({"type":"event","name":"paid_ad_impression","params":{"valuemicros":10000,"value":0.01,"currency":"USD"}})");
    EXPECT_EQ(lines[6].dump(), R"({"type":"user_property","name":"Reference","value":"abc123"})");
    EXPECT_EQ(lines[7].dump(), R"({"type":"crash_key","name":"Reference","value":"abc123"})");
}

TEST_F(AnalyticsServiceTest, TextThatIsNotUtf8IsStillRecorded)
{
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default. The
    // line must still be written, and as JSON that FileLines can parse. The space after \xff also
    // ends the escape, since a following b would count as a hex digit.
    analytics.LogEvent("Odd", "name", std::string("bad \xff byte"));
    ASSERT_EQ(FileLines().size(), 1u);
    EXPECT_EQ(analytics.Records().size(), 1u);
}

TEST_F(AnalyticsServiceTest, ResetForgetsRecordsAndAnswers)
{
    bool answered = false;
    analytics.LogEvent("Before");
    analytics.CheckDependencies([&](AnalyticsDependencyStatus) { answered = true; });
    // The answer is still pending here, as no frame has run since the check; Reset has to drop it
    // along with the records and the call log.
    analytics.Reset();
    RunFrames(2);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(analytics.Records().empty());
    EXPECT_TRUE(analytics.Calls().empty());
}

} // namespace
