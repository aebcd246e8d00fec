/*
 * Drives short races to the flag and compares event progress, the career tier and mission counts
 * with what each result should leave behind. A test builds an event by hand and passes it to
 * RaceAndFinish, which builds the race, runs it until the cars are racing and moves them to the
 * line in the order that gives the wanted winner. The counts live in one MissionsManager set up
 * for each test, so they add up over the races within it. DestroyRace clears one race before the
 * next is built.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/MissionsManager.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"
#include "tests/game/raceloop/RaceLoopFixture.h"

namespace
{
using MissionType = MissionsManager::MissionType;
}

// What a finish writes to the player's progress: the career missions and the event's counter.
class FinishBookkeepingTest : public RaceLoopFixture
{
protected:
    // The base fixture is set up first, then every mission type gets an entry, and only then is
    // OnAwake called, so that it finds the list filled. The loop counts from zero to
    // WinSpecificCrew; a type placed after that one in the enum would get no entry.
    void SetUp() override
    {
        RaceLoopFixture::SetUp();
        missions = engine::GameObject::Create("Missions")->AddComponent<MissionsManager>();
        for (int type = 0; type <= static_cast<int>(MissionType::WinSpecificCrew); ++type)
        {
            MissionsManager::ProgressionMission entry;
            entry.missionType = static_cast<MissionType>(type);
            entry.goals.push_back({1000, 1, RaceRewardType::None});
            missions->progressionMissions.push_back(entry);
        }
        missions->OnAwake();
    }

    // The mission found is dereferenced unchecked, so this suits only the types that SetUp has
    // entered. The value is a float because distances count in fractions.
    float Count(MissionType _type) { return missions->GetProgressionMission(_type)->current; }

    // Races on the event until the launch has eased, then puts the winner at the flag.
    void RaceAndFinish(RaceEvent* _event, int _eventIndex, bool _playerWins,
                       Race::RaceLength _length = Race::RaceLength::QuarterMile)
    {
        BuildRace(_length, _event, _eventIndex);
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(RunToRacing());
        // The player is put 0.1 short of the end and crosses it in the next frame, while the
        // opponent is still back on the track.
        if (_playerWins)
            SetZ(race->playerController, race->GetRaceEndPosition() - 0.1f);
        else
        {
            // The opponent gets a frame of its own to cross first. The player is then brought to
            // the line as well, since the finish is expected to be recorded for a loss too.
            SetZ(race->opponentController, race->GetRaceEndPosition() - 0.1f);
            Frame();
            SetZ(race->playerController, race->GetRaceEndPosition() - 0.1f);
        }
        Frame();
        ASSERT_TRUE(race->hasPlayerFinished);
        ASSERT_EQ(race->playerWonRace, _playerWins);
    }

    MissionsManager* missions = nullptr;
};

TEST_F(FinishBookkeepingTest, CrewWinsMoveTheCrewOnOnlyInOrderAndOpenTheNextTierBeforeTheBoss)
{
    struct Case
    {
        int completedBefore;
        int eventIndex;
        int completedAfter;
        int tierRaise;
        float specificWins;
    };
    // A crew of five: the fourth member opens the tier, the boss does not open another, a re-win changes
    // nothing.
    const Case cases[] = {{0, 0, 1, 0, 1.0f}, {3, 3, 4, 1, 1.0f}, {4, 4, 5, 0, 1.0f}, {4, 1, 4, 0, 0.0f}};
    // Progress moves only when the race won is the next one due, so that its index equals the
    // number completed. With 3 completed, winning index 3 gives 4 and raises the tier by one; with
    // 4 completed, winning index 1 leaves 4 and adds nothing to the specific crew mission. CrewWin
    // rises by one in all four cases.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "completed " << c.completedBefore << ", won race " << c.eventIndex);
        CrewRaceEvent crew;
        crew.title = "Test Crew";
        crew.crewRaces.resize(5);
        crew.SetRacesCompleted(c.completedBefore);
        // The tier and both counts carry over from one case to the next, so each pass takes its
        // own baselines and checks the difference.
        const int tier = SaveData::GameProgressTier();
        const float specific = Count(MissionType::WinSpecificCrew);
        const float wins = Count(MissionType::CrewWin);
        RaceAndFinish(&crew, c.eventIndex, true);
        EXPECT_EQ(crew.RacesCompleted(), c.completedAfter);
        EXPECT_EQ(SaveData::GameProgressTier(), tier + c.tierRaise);
        EXPECT_FLOAT_EQ(Count(MissionType::WinSpecificCrew), specific + c.specificWins);
        EXPECT_FLOAT_EQ(Count(MissionType::CrewWin), wins + 1.0f);
        DestroyRace();
    }
}

TEST_F(FinishBookkeepingTest, LadderReWinCountsTheWinButNoProgress)
{
    LadderRaceEvent ladder;
    ladder.title = "Test Ladder";
    ladder.races.resize(3);
    RaceAndFinish(&ladder, 0, true);
    EXPECT_EQ(ladder.RacesCompleted(), 1);
    EXPECT_TRUE(ladder.races[0].hasWon);
    EXPECT_FLOAT_EQ(Count(MissionType::LadderWin), 1.0f);
    EXPECT_FLOAT_EQ(Count(MissionType::WinSpecificLadder), 1.0f);
    DestroyRace();

    RaceAndFinish(&ladder, 0, true);
    EXPECT_EQ(ladder.RacesCompleted(), 1);
    // The second win is again on race 0, though one race is already completed. It must not be
    // credited to race 1, the next one due.
    EXPECT_FALSE(ladder.races[1].hasWon);
    EXPECT_FLOAT_EQ(Count(MissionType::LadderWin), 2.0f);
    EXPECT_FLOAT_EQ(Count(MissionType::WinSpecificLadder), 1.0f);
}

TEST_F(FinishBookkeepingTest, TourneyWinCountsNoWinMissionAndTestDriveCountsARegulationWin)
{
    TourneyRaceEvent tourney;
    tourney.title = "Test Tourney";
    tourney.races.resize(2);
    RaceAndFinish(&tourney, 0, true);
    EXPECT_EQ(tourney.RacesCompleted(), 1);
    EXPECT_TRUE(tourney.races[0].hasWon);
    for (MissionType type : {MissionType::RegulationWin, MissionType::LadderWin, MissionType::CrewWin})
        EXPECT_FLOAT_EQ(Count(type), 0.0f);
    // This mission looks at how the race was won and not at the kind of event, so it counts here
    // while the three win missions above stay at zero.
    EXPECT_FLOAT_EQ(Count(MissionType::WinWithoutNitro), 1.0f);
    DestroyRace();

    TestDriveRaceEvent testDrive;
    RaceAndFinish(&testDrive, 0, true);
    EXPECT_FLOAT_EQ(Count(MissionType::RegulationWin), 1.0f);
    DestroyRace();

    // A race with no event counts as a regulation win too, which takes the total from 1 to 2.
    RaceAndFinish(nullptr, 0, true);
    EXPECT_FLOAT_EQ(Count(MissionType::RegulationWin), 2.0f);
}

TEST_F(FinishBookkeepingTest, LossCountsTheFinishAndTheDistanceOnly)
{
    CrewRaceEvent crew;
    crew.title = "Lost Crew";
    crew.crewRaces.resize(5);
    RaceAndFinish(&crew, 0, false, Race::RaceLength::HalfMile);
    EXPECT_EQ(crew.RacesCompleted(), 0);
    EXPECT_FLOAT_EQ(Count(MissionType::CrossFinishLine), 1.0f);
    // The distance is counted in miles, so a half-mile race adds 0.5 even when it is lost.
    EXPECT_FLOAT_EQ(Count(MissionType::TotalDistance), 0.5f);
    EXPECT_FLOAT_EQ(Count(MissionType::CrewWin), 0.0f);
    EXPECT_FLOAT_EQ(Count(MissionType::WinWithoutNitro), 0.0f);
}
