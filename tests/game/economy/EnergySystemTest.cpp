#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/PluginInterface/Saving/QMSaveRegistry.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/EnergySystem.h"

namespace
{
engine::DateTime DueUtc()
{
    return SaveData::EnergyNextRegenTime().ToUniversalTime();
}
} // namespace

TEST(EnergySystem, SpendingFromFullStartsTheCountdown)
{
    EconomyFixture f;
    f.Spawn<EnergySystem>("Energy");
    ASSERT_EQ(SaveData::Energy(), 10);

    SaveData::SetEnergy(9);
    EXPECT_EQ(DueUtc(), EconomyFixture::Utc(12, 5));
    f.Pass(299);
    EXPECT_EQ(SaveData::Energy(), 9);
    EXPECT_GT(EnergySystem::Instance->GetEnergyRefreshTime(), engine::TimeSpan::Zero());
    f.Pass(2);
    EXPECT_EQ(SaveData::Energy(), 10);
    // Regeneration never passes the cap.
    f.Pass(600);
    EXPECT_EQ(SaveData::Energy(), 10);
}

TEST(EnergySystem, CatchUpAtCreationAddsOverdueUnits)
{
    EconomyFixture f;
    SaveData::SetEnergy(3);
    SaveData::SetEnergyNextRegenTime(EconomyFixture::Utc(11, 43));
    f.Spawn<EnergySystem>("Energy");
    // Due at -17, -12, -7 and -2 minutes; the next in 3 minutes.
    EXPECT_EQ(SaveData::Energy(), 7);
    EXPECT_EQ(DueUtc(), EconomyFixture::Utc(12, 3));
}

TEST(EnergySystem, ClosedForSeventeenMinutesCatchesUpThreeUnits)
{
    EconomyFixture f;
    auto* energy = f.Spawn<EnergySystem>("Energy");
    SaveData::SetEnergy(6);
    engine::Destroy(energy->gameObject());
    f.host.Frames(1);
    ASSERT_EQ(EnergySystem::Instance, nullptr);

    // Reopened 17 minutes later: units were due at 12:05, 12:10 and 12:15.
    f.host.AdvanceClock(engine::TimeSpan::FromMinutes(17));
    f.Spawn<EnergySystem>("Energy");
    EXPECT_EQ(SaveData::Energy(), 9);
    EXPECT_EQ(DueUtc(), EconomyFixture::Utc(12, 20));
}

TEST(EnergySystem, HooksAboveTheCap)
{
    EconomyFixture f;
    f.Spawn<EnergySystem>("Energy");
    SaveData::SetEnergy(20);
    EXPECT_EQ(SaveData::EnergyNextRegenTime(), engine::DateTime::MaxValue());
    f.Pass(3);
    EXPECT_EQ(SaveData::Energy(), 20);

    // Spent from above the cap to below it: the hook saw 20, not 10, so no countdown starts while the
    // game runs; the next creation brings the due time to five minutes ahead.
    SaveData::SetEnergy(9);
    f.Pass(600);
    EXPECT_EQ(SaveData::Energy(), 9);
    EXPECT_EQ(SaveData::EnergyNextRegenTime(), engine::DateTime::MaxValue());
    engine::Destroy(EnergySystem::Instance->gameObject());
    f.host.Frames(1);
    f.Spawn<EnergySystem>("Energy");
    EXPECT_EQ(DueUtc(), engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(5));
    f.Pass(301);
    EXPECT_EQ(SaveData::Energy(), 10);
}

TEST(EnergySystem, ClockJumpsNeverBreakTheTank)
{
    struct Case
    {
        const char* name;
        double hours;
        int expected;
        bool dueAhead; // the clock went back: the due time lies ahead until the next creation
    };
    const Case cases[] = {{"forward two days", 48.0, 10, false},
                          {"back two days", -48.0, 4, true},
                          {"forward 12 minutes", 0.2, 6, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EconomyFixture f;
        SaveData::SetEnergy(4);
        SaveData::SetEnergyNextRegenTime(EconomyFixture::Utc(12, 5));
        f.Spawn<EnergySystem>("Energy");
        f.host.AdvanceClock(engine::TimeSpan::FromHours(c.hours));
        f.Pass(2);
        EXPECT_EQ(SaveData::Energy(), c.expected);
        if (c.dueAhead)
            EXPECT_EQ(DueUtc(), EconomyFixture::Utc(12, 5));
        else
            EXPECT_LE(DueUtc(), engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(5));
        EXPECT_GE(SaveData::Energy(), 0);
    }
}

TEST(EnergySystem, DaylightSavingChangeCountsRealMinutes)
{
    // Clocks in London go back from 02:00 to 01:00 at 01:00 UTC on 27 October 2024: a unit due five
    // real minutes after 01:58 local is due at 01:03 UTC, not at 02:03 local standard time.
    EconomyFixture f("Europe/London");
    f.host.SetClock(engine::DateTime(2024, 10, 27, 0, 58, 0, engine::DateTimeKind::Utc));
    f.Spawn<EnergySystem>("Energy");
    SaveData::SetEnergy(9);
    f.Pass(290);
    EXPECT_EQ(SaveData::Energy(), 9);
    f.Pass(12);
    EXPECT_EQ(SaveData::Energy(), 10);
}

TEST(EnergySystem, GarbageStoredTimeFallsBack)
{
    EconomyFixture f;
    SaveData::SetEnergy(5);
    engine::PreferenceStore::SetString("EnergyNextRegenTime", "not a time");
    QMSaveRegistry::InvalidateAll();
    f.Spawn<EnergySystem>("Energy");
    EXPECT_EQ(SaveData::Energy(), 5);
    EXPECT_EQ(DueUtc(), EconomyFixture::Utc(12, 5));
}

TEST(EnergySystem, DailyRewardedViewsResetOnANewDay)
{
    EconomyFixture f;
    SaveData::SetRewardedEnergyViews(3);
    SaveData::SetLastRewardedEnergyView(engine::DateTime::Now());
    f.Spawn<EnergySystem>("Energy");
    EXPECT_EQ(SaveData::RewardedEnergyViews(), 3);
    f.host.AdvanceClock(engine::TimeSpan::FromDays(1));
    f.Pass(1);
    EXPECT_EQ(SaveData::RewardedEnergyViews(), 0);
}
