/*
 * Checks how a device's memory size becomes a stored profile, and how that profile then drives the
 * quality level, frame rate, analytics event and props. RunTestAndSetQuality measures only while
 * no known profile is stored, so the tests put a memory size or a profile in place before calling
 * it. Restart() begins a new run that keeps just what was saved, and the services are started
 * again after it.
 */
#include "GameDataTest.h"

#include "engine/core/GameObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/services/AnalyticsService.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/Saving/QMSaveUtility.h"
#include "game/Scripts/Rendering/EnvironmentManager.h"
#include "game/Scripts/Rendering/QualityManager.h"

namespace
{
class QualityManagerTest : public GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        StartServices();
    }
    static void StartServices()
    {
        // A name's position is its level number, so "low" is 1, "MEDIUM" 2 and "High" 3. The mixed
        // case lets the tests show that matching ignores it.
        engine::QualitySettings::SetNames({"Very Low", "low", "MEDIUM", "High"});
        QMFirebaseManager::Create(nullptr);
        ASSERT_TRUE(RunFramesUntil([] { return QMFirebaseManager::SetUp(); }));
    }
    static std::size_t PotatoEvents()
    {
        return engine::AnalyticsService::Instance().Events("IsPotato").size();
    }
};

TEST_F(QualityManagerTest, TheProfileIsMeasuredOnceFromMemory)
{
    struct Case
    {
        int megabytes;
        GraphicalQuality profile;
        int level;
        int frameRate;
        int renderInterval;
    };
    // Both limits belong to the lower profile: 3000 is still Low and 7000 still Medium, and one
    // megabyte more moves up.
    const Case cases[] = {
        {3000, GraphicalQuality::Low, 1, 30, 1},
        {3001, GraphicalQuality::Medium, 2, 60, 2},
        {7000, GraphicalQuality::Medium, 2, 60, 2},
        {7001, GraphicalQuality::Flapship, 3, 60, 2},
    };
    for (const Case& c : cases)
    {
        // The profile of the case before was not saved, so a new run drops it. Without this the
        // 3001 case would find Low already set and skip the measurement.
        Restart();
        StartServices();
        engine::SystemInfo::SetSystemMemorySize(c.megabytes);
        QualityManager::Instance()->RunTestAndSetQuality();
        EXPECT_EQ(QualityManager::DeviceQuality(), c.profile) << c.megabytes;
        EXPECT_EQ(engine::PreferenceStore::GetString("DeviceQuality"), engine::EnumToString(c.profile));
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level) << c.megabytes;
        // The interval comes back through the argument. It starts at 0, which no case expects, so
        // a call that left it alone would fail.
        int interval = 0;
        EXPECT_EQ(QualityManager::TargetFrameRate(), c.frameRate);
        EXPECT_EQ(QualityManager::TargetFrameRateWithRender(interval), c.frameRate);
        EXPECT_EQ(interval, c.renderInterval);
    }
    EXPECT_TRUE(engine::GameObject::Find("QualityManager")->persistent());
}

TEST_F(QualityManagerTest, ASavedProfileIsNeverMeasuredAgain)
{
    QualityManager::SetDeviceQuality(GraphicalQuality::Medium);
    QMSaveUtility::SaveAll();
    Restart();
    StartServices();
    // Measured afresh, 16000 is above 7000 and would give Flapship, so Medium below can only come
    // from the saved value.
    engine::SystemInfo::SetSystemMemorySize(16000);
    QualityManager::Instance()->RunTestAndSetQuality();
    EXPECT_EQ(QualityManager::DeviceQuality(), GraphicalQuality::Medium);

    // An unknown saved name counts as unmeasured.
    Restart();
    StartServices();
    engine::PreferenceStore::SetString("DeviceQuality", "Potato");
    engine::SystemInfo::SetSystemMemorySize(16000);
    QualityManager::Instance()->RunTestAndSetQuality();
    EXPECT_EQ(QualityManager::DeviceQuality(), GraphicalQuality::Flapship);
}

TEST_F(QualityManagerTest, ALowDeviceIsReportedAtEveryStart)
{
    engine::SystemInfo::SetSystemMemorySize(2048);
    QualityManager::Instance()->RunTestAndSetQuality();
    // Saves Low, so the next run reports the device from the stored profile and not from a new
    // measurement.
    QMSaveUtility::SaveAll();
    EXPECT_EQ(PotatoEvents(), 1u);
    Restart();
    StartServices();
    QualityManager::Instance()->RunTestAndSetQuality();
    EXPECT_EQ(PotatoEvents(), 1u) << "the service's records start again with the run";
    EXPECT_EQ(engine::AnalyticsService::Instance().Events("IsPotato").at(0).parameters.at(0).name, "value");

    Restart();
    StartServices();
    QualityManager::SetDeviceQuality(GraphicalQuality::Flapship);
    QualityManager::Instance()->RunTestAndSetQuality();
    EXPECT_EQ(PotatoEvents(), 0u);
}

TEST_F(QualityManagerTest, LevelsAreChosenByNameIgnoringCase)
{
    QualityManager* manager = QualityManager::Instance();
    manager->SetQualityLevel(GraphicalQuality::Low);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    // Unknown shares Medium's level. It is tried between levels 1 and 3, so a call that changed
    // nothing would show.
    manager->SetQualityLevel(GraphicalQuality::Unknown);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    manager->SetQualityLevel(GraphicalQuality::Flapship);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
    EXPECT_TRUE(engine::QualitySettings::expensiveChangesApplied());

    engine::QualitySettings::SetNames({"Fast", "Fancy"});
    const int level = engine::QualitySettings::GetQualityLevel();
    manager->SetQualityLevel(GraphicalQuality::Medium);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), level) << "no such name: nothing changes";
}

TEST_F(QualityManagerTest, PropsGoOnlyOnCheaperDevices)
{
    for (GraphicalQuality profile : {GraphicalQuality::Unknown, GraphicalQuality::Low,
                                     GraphicalQuality::Medium, GraphicalQuality::Flapship})
    {
        QualityManager::SetDeviceQuality(profile);
        engine::GameObject* prop = engine::GameObject::Create("Prop");
        auto* environment = engine::GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
        // The null entry checks that an empty slot in the list is skipped.
        environment->propsToDisable = {prop, nullptr};
        environment->ToggleProps();
        // An unmeasured device counts as cheap here, although it gets the medium quality level.
        const bool cheap = profile == GraphicalQuality::Unknown || profile == GraphicalQuality::Low;
        EXPECT_EQ(prop->activeSelf(), !cheap) << engine::EnumToString(profile);
    }
}
} // namespace
