/*
 * Tests daily and career missions through the text records that SaveData holds. A test usually
 * writes a date and a record, starts a manager that reads them, then updates or claims missions
 * and compares balances and the record written back. Starting a second manager on the same saved
 * data stands for a restart, and moving the host's clock stands for a new day. The date has to be
 * set along with the record, because a record from an earlier day is replaced by a new draw.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EconomyFixture.h"
#include "engine/core/CultureInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/reflect/DataErrors.h"
#include "engine/scene/Prefab.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/XpData.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Races/RaceRewardType.h"

namespace
{
using MissionType = MissionsManager::MissionType;

struct MissionsFixture : EconomyFixture
{
    // Fixes the culture to one that writes decimals with a point, as in the 13.5 of the records
    // below.
    MissionsFixture() { engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::EnGB()); }

    // A fresh run: a new component reads the record as start-up does.
    MissionsManager* Start()
    {
        // The goals must be in place before OnAwake, which sets up the career mission from them:
        // the first goal, 5, becomes its target. The three goals alternate coins and XP so that a
        // claim paid in the wrong currency shows up.
        auto* manager = Spawn<MissionsManager>("Missions");
        MissionsManager::ProgressionMission shifts;
        shifts.missionType = MissionType::PerfectShift;
        shifts.goals = {{5, 100, RaceRewardType::BaseCurrency},
                        {10, 300, RaceRewardType::XP},
                        {25, 500, RaceRewardType::BaseCurrency}};
        manager->progressionMissions = {shifts};
        manager->OnAwake();
        return manager;
    }
};

} // namespace

TEST(MissionsManager, FirstStartDrawsFourDistinctDailies)
{
    MissionsFixture f;
    // Indices into the shrinking pool, then each target's offset.
    engine::Random::ForceNextInts({1, 4, 0, 0, 10, 7, 11, 0});
    MissionsManager* manager = f.Start();
    // The forced values fix the first three dailies; the fourth is read back from the manager
    // wherever it is needed below.
    ASSERT_EQ(manager->CurrentMissions().size(), 4u);
    EXPECT_EQ(manager->CurrentMissions()[0].first, MissionType::PerfectShift);
    EXPECT_EQ(manager->CurrentMissions()[0].second.target, 14);
    EXPECT_EQ(manager->CurrentMissions()[1].first, MissionType::PerfectStart);
    EXPECT_EQ(manager->CurrentMissions()[2].first, MissionType::TotalDistance);
    EXPECT_EQ(manager->CurrentMissions()[2].second.target, 9);
    // An entry holds kind, target, progress, specific value, completed and claimed, and ends in a
    // semicolon. The last piece, without a semicolon, tells whether the group reward was claimed.
    EXPECT_EQ(
        SaveData::CurrentMissions(),
        "PerfectShift,14,0,0,False,False;PerfectStart,3,0,0,False,False;TotalDistance,9,0,0,False,False;" +
            std::string(engine::EnumToString(manager->CurrentMissions()[3].first)) + "," +
            std::to_string(manager->CurrentMissions()[3].second.target) + ",0," +
            std::to_string(manager->CurrentMissions()[3].second.specificValue) + ",False,False;False");
    EXPECT_EQ(SaveData::MissionDate(), engine::DateTime::Today());
    // A career entry holds kind, target, progress, completed and the number of goals already
    // claimed.
    EXPECT_EQ(SaveData::ProgressMissions(), "PerfectShift,5,0,False,0;");

    // Many draws: always four different kinds from the pool, never the three excluded ones.
    for (int run = 0; run < 50; ++run)
    {
        // Yesterday's date makes the next start discard the saved dailies and draw again; with
        // today's date the loop would test one draw fifty times.
        SaveData::SetMissionDate(engine::DateTime::Today().AddDays(-1));
        MissionsManager* again = f.Start();
        std::set<MissionType> kinds;
        for (const auto& [type, mission] : again->CurrentMissions())
        {
            kinds.insert(type);
            EXPECT_GE(mission.target, 1);
            EXPECT_NE(type, MissionType::DailyBattle);
            EXPECT_NE(type, MissionType::WinSpecificLadder);
            EXPECT_NE(type, MissionType::WinSpecificCrew);
        }
        // The set drops repeats, so four entries here mean four different kinds.
        EXPECT_EQ(kinds.size(), 4u);
    }
}

TEST(MissionsManager, ProgressCompletesOnceAndClaimsPayOnce)
{
    MissionsFixture f;
    SaveData::SetMissionDate(engine::DateTime::Today());
    // One entry for each state: half a step short, untouched, completed but unclaimed, and
    // completed and claimed. The group reward is still open.
    SaveData::SetCurrentMissions("PerfectShift,14,13.5,0,False,False;TotalDistance,2,0,0,False,False;"
                                 "Boost,3,3,0,True,False;TestDrive,1,1,0,True,True;False");
    MissionsManager* manager = f.Start();
    ASSERT_EQ(manager->CurrentMissions().size(), 4u);

    // 13.5 + 1 = 14.5 passes the target of 14, so the mission completes and is announced as the
    // last completed one.
    manager->UpdateMission(MissionType::PerfectShift, 1, true);
    EXPECT_TRUE(manager->GetDailyMission(MissionType::PerfectShift)->completed);
    ASSERT_TRUE(manager->lastCompletedMission.has_value());
    EXPECT_EQ(manager->lastCompletedMissionType, MissionType::PerfectShift);
    manager->ClearLastCompletedMission();
    // Progress still grows, to 15.5, but a mission that is already complete is not announced a
    // second time.
    manager->UpdateMission(MissionType::PerfectShift, 1, true);
    EXPECT_FALSE(manager->lastCompletedMission.has_value());
    EXPECT_EQ(SaveData::CurrentMissions().substr(0, 35), "PerfectShift,14,15.5,0,True,False;T");

    const int coins = SaveData::Coins();
    // A double tap pays once; an unfinished or absent daily pays nothing.
    manager->ClaimDailyMission(MissionType::PerfectShift, {}, false);
    manager->ClaimDailyMission(MissionType::PerfectShift, {}, false);
    manager->ClaimDailyMission(MissionType::TotalDistance, {}, false);
    manager->ClaimDailyMission(MissionType::CrewWin, {}, false);
    EXPECT_EQ(SaveData::Coins(), coins + 250);
    // Boost is the one left: PerfectShift and TestDrive are claimed and TotalDistance is
    // unfinished.
    EXPECT_EQ(manager->GetNumberOfClaimableMissions(), 1);

    // The group reward needs all four done, and then pays once.
    manager->ClaimDailyMission(MissionType::PerfectStart, {}, true);
    // With the last argument true the claim is for the group reward. Three of the four are
    // complete here, so nothing is paid.
    EXPECT_EQ(SaveData::Coins(), coins + 250);
    // Four steps of 0.5 bring TotalDistance from 0 to its target of 2, which completes the set.
    for (int race = 0; race < 4; ++race)
        manager->UpdateMission(MissionType::TotalDistance, 0.5f, false);
    // Counts completed dailies whether or not they are claimed: TotalDistance and Boost are still
    // unclaimed.
    EXPECT_EQ(manager->GetQuantityOfDailiesDone(), 4);
    const int gems = SaveData::Gems();
    const int xp = XpData::XP();
    // The kind plays no part in a group claim: PerfectStart is not among today's four, yet the
    // reward is paid, and only for the first of the two calls.
    manager->ClaimDailyMission(MissionType::PerfectStart, {}, true);
    manager->ClaimDailyMission(MissionType::PerfectStart, {}, true);
    EXPECT_EQ(SaveData::Coins(), coins + 250 + 2000);
    EXPECT_EQ(SaveData::Gems(), gems + 2);
    EXPECT_NE(XpData::XP(), xp);
    EXPECT_EQ(SaveData::CurrentMissions().substr(SaveData::CurrentMissions().size() - 5), ";True");

    // A restart with the clock set back a day reads the same record: nothing pays again.
    f.host.AdvanceClock(engine::TimeSpan::FromDays(-1));
    MissionsManager* restarted = f.Start();
    // The saved date now lies a day ahead of the clock. That does not count as a new day, so the
    // claimed flags are kept; a redraw here would let the player earn the rewards again.
    EXPECT_TRUE(restarted->completeAllDailyMissionsClaimed);
    restarted->ClaimDailyMission(MissionType::PerfectShift, {}, false);
    restarted->ClaimDailyMission(MissionType::PerfectStart, {}, true);
    EXPECT_EQ(SaveData::Coins(), coins + 250 + 2000);
}

TEST(MissionsManager, NewDayDrawsNewDailies)
{
    MissionsFixture f;
    SaveData::SetMissionDate(engine::DateTime::Today());
    // Everything is claimed, group reward included, so any flag carried over into the next day
    // would show.
    SaveData::SetCurrentMissions("Boost,3,3,0,True,True;TestDrive,1,1,0,True,True;"
                                 "CrewWin,1,1,0,True,True;RimsPurchase,1,1,0,True,True;True");
    EXPECT_TRUE(f.Start()->completeAllDailyMissionsClaimed);

    f.host.AdvanceClock(engine::TimeSpan::FromDays(1));
    MissionsManager* manager = f.Start();
    EXPECT_FALSE(manager->completeAllDailyMissionsClaimed);
    ASSERT_EQ(manager->CurrentMissions().size(), 4u);
    for (const auto& [type, mission] : manager->CurrentMissions())
        EXPECT_FALSE(mission.completed);
    EXPECT_EQ(SaveData::MissionDate(), engine::DateTime::Today());
    // The group flag must be cleared in the saved record too, or the next start would read the old
    // claim back.
    EXPECT_EQ(SaveData::CurrentMissions().substr(SaveData::CurrentMissions().size() - 6), ";False");
}

TEST(MissionsManager, DamagedDailyRecordsFallBack)
{
    struct Case
    {
        const char* record;
        std::size_t loaded;
        bool redrawn;
    };
    // The first record stops after one entry, with no group flag, and is replaced as a whole. The
    // third has four entries and the flag, so its usable entries, PerfectShift and the last Boost,
    // are kept and two more are drawn.
    const Case cases[] = {
        {"PerfectShift,14,13.5,0,False,False;", 4, true},
        {"", 4, true},
        // Bad entries are skipped, the rest kept and the day filled up; unreadable numbers read as 0.
        {"PerfectShift,x,1.5,0,False,False;45,1,0,0,False,False;Boost,3,3;Boost,3,abc,0,yes,False;False", 4,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        MissionsFixture f;
        SaveData::SetMissionDate(engine::DateTime::Today());
        SaveData::SetCurrentMissions(c.record);
        // Clears the log so that the message looked for below can only come from this start.
        engine::Debug::ClearHistory();
        MissionsManager* manager = f.Start();
        EXPECT_EQ(manager->CurrentMissions().size(), c.loaded);
        // Both outcomes end with four dailies, so the log message is what tells a full redraw from
        // a fill-up.
        EXPECT_EQ(engine::Debug::HistoryContains("new dailies drawn"), c.redrawn);
        if (!c.redrawn)
        {
            // The target "x" reads as 0, the progress "abc" as 0 and the flag "yes" as false.
            EXPECT_EQ(manager->GetDailyMission(MissionType::PerfectShift)->target, 0);
            EXPECT_FLOAT_EQ(manager->GetDailyMission(MissionType::Boost)->current, 0.0f);
            EXPECT_FALSE(manager->GetDailyMission(MissionType::Boost)->completed);
        }
    }
}

// A damaged record counts the dailies it read: the missing ones are drawn once and saved, so the next
// start of the same day reads the same four and nothing already claimed can be earned again.
TEST(MissionsManager, ADamagedDailyRecordIsFilledUpOnceAndReadBackTheSameDay)
{
    // Every readable entry in these records is claimed, so the number read is also the number of
    // claims expected after the fill-up; drawn missions start unclaimed.
    struct Case
    {
        const char* record;
        std::size_t read;
        bool groupClaimed;
    };
    const Case cases[] = {
        {";;;;", 0, false},
        {"Boost,3,3,0,True,True;TestDrive,1,1,0,True,True;garbage;CrewWin,1,1,0,True,True;True", 3, true},
        {"Boost,3,3,0,True,True;;;;False", 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record);
        MissionsFixture f;
        SaveData::SetMissionDate(engine::DateTime::Today());
        SaveData::SetCurrentMissions(c.record);
        MissionsManager* first = f.Start();
        ASSERT_EQ(first->CurrentMissions().size(), 4u);
        EXPECT_EQ(first->completeAllDailyMissionsClaimed, c.groupClaimed);
        std::size_t claimed = 0;
        for (const auto& [type, mission] : first->CurrentMissions())
            claimed += mission.claimed ? 1 : 0;
        EXPECT_EQ(claimed, c.read) << "what was read keeps its claims";
        // A copy of the first manager's list, to compare with what the second one reads.
        const MissionsManager::MissionMap day = first->CurrentMissions();

        engine::Debug::ClearHistory();
        MissionsManager* second = f.Start();
        EXPECT_FALSE(engine::Debug::HistoryContains("drawn anew"));
        ASSERT_EQ(second->CurrentMissions().size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
        {
            // Kinds and claims must match position by position, which shows that the drawn
            // missions were saved and not drawn again.
            EXPECT_EQ(second->CurrentMissions()[i].first, day[i].first) << i;
            EXPECT_EQ(second->CurrentMissions()[i].second.claimed, day[i].second.claimed) << i;
        }
        EXPECT_EQ(second->completeAllDailyMissionsClaimed, c.groupClaimed);
    }
}

TEST(MissionsManager, ADayThatRollsOverWhileRunningDrawsTheNewDailiesOnce)
{
    MissionsFixture f;
    SaveData::SetMissionDate(engine::DateTime::Today());
    SaveData::SetCurrentMissions("Boost,3,3,0,True,True;TestDrive,1,1,0,True,True;"
                                 "CrewWin,1,1,0,True,True;RimsPurchase,1,1,0,True,True;True");
    MissionsManager* manager = f.Start();
    // Returns whether a new day was started. On the same day it must leave the claimed missions
    // alone.
    EXPECT_FALSE(manager->RollOverDay()) << "still the same day";

    f.host.AdvanceClock(engine::TimeSpan::FromDays(1));
    // The running manager replaces its own dailies here, without a new start. It also saves the
    // new date, which is why the second call returns false.
    EXPECT_TRUE(manager->RollOverDay());
    EXPECT_FALSE(manager->completeAllDailyMissionsClaimed);
    ASSERT_EQ(manager->CurrentMissions().size(), 4u);
    for (const auto& [type, mission] : manager->CurrentMissions())
        EXPECT_FALSE(mission.claimed);
    EXPECT_EQ(SaveData::MissionDate(), engine::DateTime::Today());
    EXPECT_FALSE(manager->RollOverDay()) << "once a day";
}

TEST(MissionsManager, CareerGoalsClimbAndPayOncePerGoal)
{
    MissionsFixture f;
    MissionsManager* manager = f.Start();
    // 12 passes the first two goals, 5 and 10, but a kind counts as one claimable mission because
    // its goals are claimed one at a time.
    manager->UpdateMission(MissionType::PerfectShift, 12, true);
    EXPECT_EQ(manager->GetNumberOfClaimableProgressMissions(), 1);
    const int coins = SaveData::Coins();

    // Pays 100 coins for the first goal and moves the target from 5 to 10. Progress stays at 12,
    // so the second goal is complete at once.
    manager->ClaimProgressMission(MissionType::PerfectShift, {});
    MissionsManager::Mission* career = manager->GetProgressionMission(MissionType::PerfectShift);
    EXPECT_EQ(career->target, 10);
    EXPECT_TRUE(career->completed);
    EXPECT_EQ(SaveData::Coins(), coins + 100);
    // The reward shown is that of the current goal, now the second one.
    EXPECT_EQ(manager->GetRewardForProgressionMission(MissionType::PerfectShift),
              std::make_pair(RaceRewardType::XP, 300));

    // Pays the 300 XP and moves the target to 25, which 12 does not reach. The change shows
    // through the pointer fetched earlier, so the entry is updated in place.
    manager->ClaimProgressMission(MissionType::PerfectShift, {});
    EXPECT_EQ(career->target, 25);
    EXPECT_FALSE(career->completed);
    // Not reached yet: no pay, no step.
    manager->ClaimProgressMission(MissionType::PerfectShift, {});
    EXPECT_EQ(career->timesCompleted, 2);
    EXPECT_EQ(SaveData::ProgressMissions(), "PerfectShift,25,12,False,2;");

    // 12 + 13 = 25 reaches the last goal exactly, and equality is enough.
    manager->UpdateMission(MissionType::PerfectShift, 13, true);
    manager->ClaimProgressMission(MissionType::PerfectShift, {});
    manager->ClaimProgressMission(MissionType::PerfectShift, {});
    // 100 + 500 coins; the 300 in between was XP. The second claim finds no goal left and pays
    // nothing.
    EXPECT_EQ(SaveData::Coins(), coins + 600);
    EXPECT_TRUE(manager->CheckMissionSetComplete(MissionType::PerfectShift));
    EXPECT_EQ(manager->GetRewardForProgressionMission(MissionType::PerfectShift),
              std::make_pair(RaceRewardType::BaseCurrency, 0));
    EXPECT_EQ(manager->GetNumberOfClaimableProgressMissions(), 0);
}

TEST(MissionsManager, MissionTexts)
{
    // The second argument fills the count and the third the tier. Kinds without a number in their
    // text ignore both, as the 5 for the daily battle shows.
    EXPECT_EQ(MissionsManager::GetMissionText(MissionType::TestDriveTierSpecific, 1, 3),
              "TEST DRIVE 1 TIER 3 CARS");
    EXPECT_EQ(MissionsManager::GetMissionText(MissionType::DailyBattle, 5, 0), "WIN THE DAILY BATTLE");
    // A value outside the enum gets the fallback text.
    EXPECT_EQ(MissionsManager::GetMissionText(static_cast<MissionType>(99), 1, 0),
              "YOU SHOULDN'T BE SEEING THIS");
}

// Checks the mission data in the prefab itself, not the goals made up by the fixture. The data
// errors are cleared first so that those found afterwards come from this load.
TEST(MissionsManager, CareerDataReadsWithOneLadderPerKind)
{
    MissionsFixture f;
    engine::DataErrors::Clear();
    const auto prefab = engine::Prefab::Load("Prefabs/Gameplay/MissionsManager.prefab.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* object = prefab->Instantiate();
    auto* manager = object->GetComponent<MissionsManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(engine::DataErrors::All().empty());
    ASSERT_FALSE(manager->progressionMissions.empty());
    std::set<MissionType> kinds;
    for (const auto& entry : manager->progressionMissions)
    {
        // The insertion fails for a repeated kind. Missions are looked up by kind, so each kind
        // may have only one set of goals.
        EXPECT_TRUE(kinds.insert(entry.missionType).second);
        ASSERT_FALSE(entry.goals.empty());
        // Targets must rise strictly, as each claim moves on to the next goal and progress is not
        // reset.
        for (std::size_t i = 1; i < entry.goals.size(); ++i)
            EXPECT_GT(entry.goals[i].target, entry.goals[i - 1].target);
    }
    manager->OnAwake();
    EXPECT_EQ(manager->CurrentProgressionMissions().size(), manager->progressionMissions.size());
}
