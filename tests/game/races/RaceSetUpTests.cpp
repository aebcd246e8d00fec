/*
 * Checks how each kind of race event turns one of its entries into a Race, and how an event's
 * count of completed races is stored and repaired. Random numbers are queued with ForceNextValues
 * and ForceNextInts before a race is set up, so finish time, opponent and track have one known
 * result. The set-up tests compare the returned Race field by field. The progress tests write the
 * counter through QMSaveInt and read it back through the event, or the other way round.
 */
#include <memory>
#include <string>

#include "RacesFixture.h"
#include "engine/core/Random.h"
#include "engine/reflect/DataAssetCache.h"
#include "game/PluginInterface/Saving/QMSaveInt.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/Race.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TestDriveRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

// Adds three tracks and two named cars to the shared fixture. The cars are members because entries
// and races refer to them by address, so they must stay in place for the whole test.
class RaceSetUpTest : public RacesFixture
{
protected:
    void SetUp() override
    {
        // The base step empties the debug history, so it has to run before the loader is spawned
        // for messages from that step to be kept.
        RacesFixture::SetUp();
        SpawnLoader({TrackType::Track1Day, TrackType::Track1Night, TrackType::Track1Snow});
        slow.name = "Slow";
        fast.name = "Fast";
    }
    Car slow;
    Car fast;
};

TEST_F(RaceSetUpTest, RegulationDrawsTheTimeFirstThenTheOpponent)
{
    RegulationRaceEvent event;
    event.title = "Street Tier1";
    RegulationDifficulties difficulty;
    difficulty.possibleOpponents = {&slow, &fast};
    difficulty.minFinishTime = 10.0f;
    difficulty.maxFinishTime = 12.0f;
    difficulty.coinRewardPerRace = 300;
    difficulty.expRewardPerRace = 40;
    difficulty.raceLength = Race::RaceLength::HalfMile;

    // The forced float is a fraction of the time range: 10 + 0.25 * (12 - 10) = 10.5. The forced
    // int is an index into possibleOpponents, so 1 picks fast.
    engine::Random::ForceNextValues({0.25f});
    engine::Random::ForceNextInts({1});
    std::unique_ptr<Race> race =
        difficulty.SetUpRace(SceneReference("Scenes/Track1Day.scene.json"), &event, 2);
    ASSERT_TRUE(race);
    EXPECT_FLOAT_EQ(race->finishTime, 10.5f);
    EXPECT_EQ(race->carToRace, &fast);
    EXPECT_EQ(race->overriddenPlayerCar, nullptr);
    EXPECT_EQ(race->trackToRace.SceneName(), "Track1Day");
    EXPECT_EQ(race->raceEvent, &event);
    EXPECT_EQ(race->eventIndex, 2);
    EXPECT_EQ(race->raceLength, Race::RaceLength::HalfMile);
    EXPECT_EQ(race->rewardCash, 300);
    EXPECT_EQ(race->rewardXP, 40);
    EXPECT_EQ(race->reward, RaceRewardType::None);

    // Both ends of the range can come up.
    engine::Random::ForceNextValues({1.0f, 0.0f});
    // Each call uses up one queued float, so the first race gets the maximum and the second the
    // minimum. No int is queued, so the opponent is not checked.
    EXPECT_FLOAT_EQ(difficulty.SetUpRace({}, &event, 0)->finishTime, 12.0f);
    EXPECT_FLOAT_EQ(difficulty.SetUpRace({}, &event, 0)->finishTime, 10.0f);

    // Without opponents there is no race to set up.
    difficulty.possibleOpponents.clear();
    // The refusal shows as a null pointer and as a message in the history, so a caller has to test
    // the result before using it.
    EXPECT_EQ(difficulty.SetUpRace({}, &event, 0), nullptr);
    EXPECT_TRUE(engine::Debug::HistoryContains("has no opponent"));
}

TEST_F(RaceSetUpTest, LadderAndCrewEntriesUseTheirOverrideOrARandomTrack)
{
    LadderRaceEvent ladder;
    ladder.title = "Ladder";
    LadderEvent entry;
    entry.opponentCar = &slow;
    entry.minFinishTime = 9.0f;
    entry.maxFinishTime = 11.0f;
    entry.coinReward = 500;
    entry.expReward = 60;
    entry.length = Race::RaceLength::Mile;

    // Halfway between 9 and 11 is 10. The int is the number of the track type itself, and the
    // night type is used because it can be drawn in any month, while snow depends on the clock.
    engine::Random::ForceNextValues({0.5f});
    engine::Random::ForceNextInts({static_cast<int>(TrackType::Track1Night)});
    std::unique_ptr<Race> random = entry.SetUpRace(&ladder, 1);
    ASSERT_TRUE(random);
    EXPECT_FLOAT_EQ(random->finishTime, 10.0f);
    EXPECT_EQ(random->trackToRace.SceneName(), "Track1Night");
    EXPECT_EQ(random->raceLength, Race::RaceLength::Mile);
    EXPECT_EQ(random->rewardCash, 500);
    EXPECT_EQ(random->rewardXP, 60);
    EXPECT_EQ(random->reward, RaceRewardType::None);

    // An override replaces the draw, so snow can be had here whatever the month.
    entry.overrideTrackToRace = SceneReference("Scenes/Track1Snow.scene.json");
    EXPECT_EQ(entry.SetUpRace(&ladder, 1)->trackToRace.SceneName(), "Track1Snow");

    TourneyRaceEvent tourney;
    TourneyEvent tourneyEntry;
    tourneyEntry.opponentCar = &fast;
    tourneyEntry.overrideTrackToRace = SceneReference("Scenes/Track1Day.scene.json");
    std::unique_ptr<Race> tourneyRace = tourneyEntry.SetUpRace(&tourney, 0);
    ASSERT_TRUE(tourneyRace);
    EXPECT_EQ(tourneyRace->carToRace, &fast);
    EXPECT_EQ(tourneyRace->raceEvent, &tourney);
    EXPECT_EQ(tourneyRace->trackToRace.SceneName(), "Track1Day");

    CrewRaceEvent crew;
    CrewEvent boss;
    boss.opponentCar = &fast;
    boss.raceLength = Race::RaceLength::HalfMile;
    // A crew entry passes its own reward type on to the race, where the ladder race above ends
    // with None. It has no override track and nothing is forced, so its track is not checked.
    boss.reward = RaceRewardType::Car;
    boss.coinReward = 2000;
    std::unique_ptr<Race> bossRace = boss.SetUpRace(&crew, 7);
    ASSERT_TRUE(bossRace);
    EXPECT_EQ(bossRace->reward, RaceRewardType::Car);
    EXPECT_EQ(bossRace->raceLength, Race::RaceLength::HalfMile);
    EXPECT_EQ(bossRace->eventIndex, 7);
    EXPECT_EQ(bossRace->rewardCash, 2000);

    // The same entry is used again, so the missing opponent is the only change and must be what
    // gives null.
    boss.opponentCar = nullptr;
    EXPECT_EQ(boss.SetUpRace(&crew, 7), nullptr);
}

TEST_F(RaceSetUpTest, TestDriveRacesTheTestedCarOnTheNightTrackForNothing)
{
    TestDriveRaceEvent event;
    EXPECT_EQ(event.Title(), "Test Drive");
    EXPECT_EQ(event.RaceEventType(), RaceEventTypes::TestDrive);
    // ASSERT stops the test here, since the index reads below would run past the end of a shorter
    // list.
    ASSERT_EQ(event.opponentTierList.size(), 5u);
    EXPECT_EQ(event.opponentTierList[0].tier, CarTiers::Tier1);
    EXPECT_EQ(event.opponentTierList[4].tier, CarTiers::Tier5);

    // SetUpRace also writes the car and length it is given into eventDependency, so the entry
    // changes with the call.
    std::unique_ptr<Race> race = event.eventDependency.SetUpRace(&event, &fast, Race::RaceLength::HalfMile);
    ASSERT_TRUE(race);
    EXPECT_EQ(event.eventDependency.opponentCar, &fast);
    EXPECT_EQ(event.eventDependency.length, Race::RaceLength::HalfMile);
    EXPECT_EQ(race->carToRace, &fast);
    EXPECT_EQ(race->eventIndex, 0);
    EXPECT_EQ(race->rewardCash, 0);
    EXPECT_EQ(race->rewardXP, 0);
    EXPECT_EQ(race->finishTime, 0.0f);
    // Nothing was forced, so night must be a fixed choice. Were it missing from the table, the
    // loader would fall back to its first entry, the day track.
    EXPECT_EQ(race->trackToRace.SceneName(), "Track1Night");
}

// A stored count outside 0 to MaxRacesCompleted is pulled to the nearer end: 2147483647 reads as
// the maximum, -4 as 0, and 3 stays 3. Reading also writes the repaired number back, which the
// second check proves on the save entry itself.
TEST_F(RaceSetUpTest, ADamagedProgressCounterReadsInsideItsRangeAndStaysRepaired)
{
    const std::pair<int, int> cases[] = {{2147483647, RaceEvent::MaxRacesCompleted}, {-4, 0}, {3, 3}};
    for (const auto& [stored, repaired] : cases)
    {
        CrewRaceEvent crew;
        crew.title = "Damaged Crew";
        // The key is the title followed directly by RacesCompleted, with no separator. A different
        // spelling would address another entry, and the event would not see the stored number.
        QMSaveInt::Get("Damaged CrewRacesCompleted", 0, true).SetValue(stored);
        EXPECT_EQ(crew.RacesCompleted(), repaired) << stored;
        EXPECT_EQ(QMSaveInt::Get("Damaged CrewRacesCompleted", 0, true).Value(), repaired) << stored;
        crew.SetRacesCompleted(crew.RacesCompleted() + 1);
        EXPECT_EQ(crew.RacesCompleted(),
                  repaired + 1 > RaceEvent::MaxRacesCompleted ? RaceEvent::MaxRacesCompleted : repaired + 1)
            << "one more win never overflows";
    }
}

TEST_F(RaceSetUpTest, ProgressIsKeptUnderTheTitleAndMarksLadderRacesAtLoad)
{
    CrewRaceEvent crew;
    crew.title = "Harbour Kings";
    EXPECT_EQ(crew.RacesCompleted(), 0);
    crew.SetRacesCompleted(3);
    EXPECT_EQ(QMSaveInt::Get("Harbour KingsRacesCompleted", 0, true).Value(), 3);

    // An event of the same title shares the counter.
    CrewRaceEvent twin;
    twin.title = "Harbour Kings";
    EXPECT_EQ(twin.RacesCompleted(), 3);

    // The asset is read twice. The first copy only supplies the title for the key, then the
    // counter is set to 2, and the second copy must mark its races from that counter while
    // loading. A cached object would still carry the marks from before the change.
    const std::string path = "Resources/Races/Tier1/LadderTier1.asset.json";
    auto probe = engine::DataAssetCache::ReadUncached(path);
    auto* probeLadder = dynamic_cast<LadderRaceEvent*>(probe.get());
    ASSERT_NE(probeLadder, nullptr);
    ASSERT_GE(probeLadder->races.size(), 3u);
    QMSaveInt::Get(probeLadder->title + "RacesCompleted", 0, true).SetValue(2);

    auto loaded = engine::DataAssetCache::ReadUncached(path);
    auto* ladder = dynamic_cast<LadderRaceEvent*>(loaded.get());
    ASSERT_NE(ladder, nullptr);
    EXPECT_EQ(ladder->races[0].title, "Race 1");
    EXPECT_EQ(ladder->races[2].title, "Race 3");
    // With a count of 2, indexes 0 and 1 are won and index 2 is the next race to win.
    EXPECT_TRUE(ladder->races[0].hasWon);
    EXPECT_TRUE(ladder->races[1].hasWon);
    EXPECT_FALSE(ladder->races[2].hasWon);
}
