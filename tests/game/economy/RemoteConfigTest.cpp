/*
 * Tests how remote settings reach the game: a JSON file stands in for the server, the manager
 * fetches and activates it over some frames, and QMRemoteConfigData turns the values into typed
 * settings. Built-in defaults apply while nothing has been fetched, and also in place of single
 * values that are out of range or unreadable. The services are shared, so a test that starts the
 * manager twice resets the engine in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/testing/TestHost.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Firebase/QMFirebaseRemoteConfig.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/PluginInterface/RemoteConfigDataFile.h"

namespace
{
class RemoteConfig : public ::testing::Test
{
protected:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the service is pointed at it. Call this before StartWrapper, which triggers the
    // fetch.
    void SetRemote(const std::string& _json)
    {
        const std::filesystem::path file = host.SaveDir() / "remote.json";
        std::ofstream(file) << _json;
        engine::RemoteConfigService::Instance().SetRemoteFile(file);
    }
    // Fetching and activation finish over later frames, so the ten frames have to run before any
    // value is checked.
    void StartWrapper()
    {
        QMFirebaseManager::Create(&QMRemoteConfigData::Instance());
        host.Frames(10);
    }

    engine::TestHost host;
};
} // namespace

TEST_F(RemoteConfig, BuiltInDefaultsBeforeSetUp)
{
    // The service never reports ready.
    engine::AnalyticsService::Instance().SetDependencyAnswer(std::nullopt);
    // These values differ from the defaults, so reading them too early would show.
    SetRemote(R"({"RevTimerHold":"2.5","StartingCar":3})");
    StartWrapper();
    ASSERT_FALSE(QMFirebaseManager::SetUp());
    EXPECT_EQ(QMRemoteConfigData::TutorialCar(), 0);
    EXPECT_FLOAT_EQ(QMRemoteConfigData::TutorialRevTime(), 1.0f);
    EXPECT_EQ(QMRemoteConfigData::AgeSelectType(), 1);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Advert);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillCost(), 0);
    // "1" reads as 1 and 1.0 but not as true.
    const RemoteConfigDataFile age =
        QMRemoteConfigData::GetValue(QMRemoteConfigData::RemoteConfigType::AgeSelect);
    EXPECT_EQ(age.StringValue, "1");
    EXPECT_DOUBLE_EQ(age.DoubleValue, 1.0);
    EXPECT_FALSE(age.BooleanValue);
}

TEST_F(RemoteConfig, FetchedValuesApplyAfterActivation)
{
    SetRemote(
        R"({"RevTimerHold":"2.5","StartingCar":2,"NitroRefillPopup":"{\"type\":\"cash\",\"cost\":5}"})");
    StartWrapper();
    // Set-up means that the service is ready, not that values arrived; the failed fetch below is
    // also set up, but has HasFetched false.
    ASSERT_TRUE(QMFirebaseManager::SetUp());
    EXPECT_TRUE(QMFirebaseManager::RemoteConfig().HasFetched);
    EXPECT_FLOAT_EQ(QMRemoteConfigData::TutorialRevTime(), 2.5f);
    // The remote number counts cars from 1 and the result is an index from 0, so 2 becomes 1.
    EXPECT_EQ(QMRemoteConfigData::TutorialCar(), 1);
    // The service's text arrives without its quotation marks and still reads.
    EXPECT_EQ(
        QMRemoteConfigData::GetValue(QMRemoteConfigData::RemoteConfigType::NitroRefillPopup).StringValue,
        "{type:cash,cost:5}");
    // The type is matched without regard to case: "cash" here and "Gold" below both read.
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Cash);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillCost(), 5);

    // Parsed once; a new activation makes the next read parse again.
    SetRemote(R"({"NitroRefillPopup":"{\"type\":\"Gold\",\"cost\":7}"})");
    // Changing the file alone has no effect until it is fetched and activated.
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Cash);
    engine::RemoteConfigService::Instance().Fetch(engine::TimeSpan::Zero(),
                                                  [](engine::RemoteConfigFetchTask)
                                                  {
                                                      // ReloadData runs inside the activation callback,
                                                      // when the new values are in force; dropping the
                                                      // parsed popup earlier could let the old text be
                                                      // parsed again.
                                                      engine::RemoteConfigService::Instance().Activate(
                                                          [](bool)
                                                          { QMRemoteConfigData::Instance().ReloadData(); });
                                                  });
    host.Frames(5);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Gold);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillCost(), 7);
}

TEST_F(RemoteConfig, FailedFetchKeepsTheDefaults)
{
    SetRemote(R"({"RevTimerHold":"2.5","StartingCar":3})");
    engine::RemoteConfigService::Instance().SetFetchBehaviour(engine::RemoteConfigFetchBehaviour::Fail);
    StartWrapper();
    ASSERT_TRUE(QMFirebaseManager::SetUp());
    EXPECT_FALSE(QMFirebaseManager::RemoteConfig().HasFetched);
    EXPECT_FLOAT_EQ(QMRemoteConfigData::TutorialRevTime(), 1.0f);
    EXPECT_EQ(QMRemoteConfigData::TutorialCar(), 0);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Advert);
}

TEST_F(RemoteConfig, OutOfRangeValuesFallBack)
{
    struct Case
    {
        const char* remote;
        int car;
        float revTime;
        int cost;
    };
    // Car 0 lies below the first car, and hold times of -1, NaN and 1e9 are refused. In the last
    // case 4 and 10 are accepted, giving index 3 and 10 seconds, although the cost beside them is
    // unreadable: each value falls back on its own.
    const Case cases[] = {
        {R"({"StartingCar":"0","RevTimerHold":"-1","NitroRefillPopup":"{\"type\":\"Gold\",\"cost\":-4}"})", 0,
         1.0f, 0},
        {R"({"StartingCar":"abc","RevTimerHold":"NaN","NitroRefillPopup":"garbage"})", 0, 1.0f, 0},
        {R"({"StartingCar":"-3","RevTimerHold":"1e9","NitroRefillPopup":""})", 0, 1.0f, 0},
        {R"({"StartingCar":"4","RevTimerHold":"10","NitroRefillPopup":"{\"cost\":\"x\"}"})", 3, 10.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remote);
        // All cases share one host, so the reset keeps one case's values from reaching the next.
        engine::Engine::ResetAll();
        SetRemote(c.remote);
        StartWrapper();
        // The fetch itself succeeded, so a default below comes from the check of the value.
        ASSERT_TRUE(QMFirebaseManager::RemoteConfig().HasFetched);
        EXPECT_EQ(QMRemoteConfigData::TutorialCar(), c.car);
        EXPECT_FLOAT_EQ(QMRemoteConfigData::TutorialRevTime(), c.revTime);
        EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillCost(), c.cost);
    }
    // A valid index beyond the tutorial's list falls back to the first car.
    EXPECT_EQ(QMRemoteConfigData::TutorialCarIndex(2), 0);
    // Both calls use index 3 left by the last case, which must therefore stay last: 3 is outside a
    // list of 2 but inside one of 5.
    EXPECT_EQ(QMRemoteConfigData::TutorialCarIndex(5), 3);
}

TEST_F(RemoteConfig, ValuesNestedTooDeepToRewriteAreRefusedAndTheDefaultsHold)
{
    // 16000 arrays inside one another, with balanced brackets, so that depth is the only thing
    // wrong with the text.
    const std::string deep = std::string(16000, '[') + std::string(16000, ']');
    // A value nested in the file itself: the file is refused, so the fetch fails.
    SetRemote(R"({"StartingCar":2,"NitroRefillPopup":)" + deep + "}");
    StartWrapper();
    EXPECT_FALSE(QMFirebaseManager::RemoteConfig().HasFetched);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Advert);
    engine::Engine::ResetAll();

    // A text value holding such a document: the value is not read and the popup keeps its default.
    SetRemote(R"({"NitroRefillPopup":")" + deep + R"("})");
    StartWrapper();
    // Here the brackets are plain characters in a string, so the file itself is shallow and the
    // fetch succeeds. The depth matters only when the popup's text is parsed.
    ASSERT_TRUE(QMFirebaseManager::RemoteConfig().HasFetched);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillType(), RefillButtonType::Advert);
    EXPECT_EQ(QMRemoteConfigData::NitroPopupRefillCost(), 0);
}
