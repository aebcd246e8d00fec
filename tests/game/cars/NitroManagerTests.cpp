/*
 * Runs the nitro component on a settable clock and checks its two flags: unlimited nitro, which
 * follows a stored end date, and super nitro, which is kept in the saved record. Stored values are
 * written before Spawn, because the flags are read right after it without a frame in between.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TimeSpan.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/TestHost.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/NitroManager.h"

namespace
{
class NitroManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Debug::SetEchoToStderr(false);
        host.SetClock(engine::DateTime(2024, 3, 5, 12, 0, 0, engine::DateTimeKind::Utc));
    }

    static NitroManager* Spawn()
    {
        return engine::GameObject::Create("NitroManager")->AddComponent<NitroManager>();
    }

    // Wall clock and real time move together, a second at a time.
    void Pass(int _seconds)
    {
        for (int i = 0; i < _seconds; ++i)
        {
            // The clock moves before the frames run, so a refresh during host.Seconds sees the new
            // time.
            host.AdvanceClock(engine::TimeSpan::FromSeconds(1));
            host.Seconds(1.0);
        }
    }

    engine::TestHost host;
};

TEST_F(NitroManagerTest, TheDefaultEndDateMeansNoUnlimitedNitro)
{
    NitroManager* nitro = Spawn();
    EXPECT_EQ(NitroManager::Instance, nitro);
    EXPECT_FALSE(nitro->UnlimitedNitroActive);
    EXPECT_FALSE(nitro->SuperNitroActive);
    Pass(2);
    EXPECT_FALSE(nitro->UnlimitedNitroActive);
}

TEST_F(NitroManagerTest, UnlimitedNitroFollowsTheEndDateWithinOneRealSecondAlsoWhileTimeStandsStill)
{
    SaveData::SetUnlimitedNitroEndDate(engine::DateTime::Now() + engine::TimeSpan::FromMinutes(1));
    NitroManager* nitro = Spawn();
    EXPECT_TRUE(nitro->UnlimitedNitroActive);
    EXPECT_NEAR(nitro->UnlimitedNitroTimeRemaining().TotalSeconds(), 60.0, 1.0);

    // At scale zero scaled time stops, so the flag can drop below only if the refresh is timed by
    // real time.
    engine::Time::SetTimeScale(0.0f);
    // After 59 of the 60 seconds the flag must still hold; the two that follow reach 61, past the
    // end.
    Pass(59);
    EXPECT_TRUE(nitro->UnlimitedNitroActive);
    Pass(2); // the end passes during these, and the next refresh sees it
    EXPECT_FALSE(nitro->UnlimitedNitroActive);
    EXPECT_LT(nitro->UnlimitedNitroTimeRemaining().TotalSeconds(), 0.0);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(NitroManagerTest, SuperNitroLastsAcrossARestartUntilItIsSwitchedOff)
{
    // As an earlier run left it in the record.
    engine::PreferenceStore::SetInt("SuperNitroActive", 1);
    NitroManager* nitro = Spawn();
    EXPECT_TRUE(nitro->SuperNitroActive);

    nitro->ToggleSuperNitro(false);
    EXPECT_FALSE(nitro->SuperNitroActive);
    EXPECT_FALSE(SaveData::SuperNitroActive());
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PreferenceStore::GetInt("SuperNitroActive", -1), 0);
}
} // namespace
