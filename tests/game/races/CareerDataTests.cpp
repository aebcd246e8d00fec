/*
 * Checks the career's race assets as data, without running a race. LoadEveryEvent collects the
 * event files below the races folder; one test inspects their titles, opponents, tracks and crews,
 * and the other compares the regulation time ranges with the simulated finish of a stock car from
 * PerfectStockTime. Loaded objects come from the asset cache and are not freed here.
 */
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "RacesFixture.h"
#include "engine/reflect/DataAssetCache.h"
#include "engine/reflect/DataFolder.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/Gameplay/TutorialStep.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

namespace
{
// The cheapest car of each tier as it leaves the dealership.
const char* const cheapestStockCar[5] = {
    "Resources/Cars/PlayerCarsData/Tier1/Amateur/00-Apex500.asset.json",
    "Resources/Cars/PlayerCarsData/Tier2/Amateur/00-BWMM2.asset.json",
    "Resources/Cars/PlayerCarsData/Tier3/00-MercedasCAL.asset.json",
    "Resources/Cars/PlayerCarsData/Tier4/00-PosheGT.asset.json",
    "Resources/Cars/PlayerCarsData/Tier5/00-LagazziChirlo.asset.json",
};

// Walks the folder tree, so a newly added event file is covered without a list to maintain. Paths
// are made relative to the data root with forward slashes, giving names such as
// Resources/Races/Tier1/LadderTier1.asset.json on any platform. A failed load stays in the result
// as null, for the caller to detect.
std::vector<RaceEvent*> LoadEveryEvent()
{
    std::vector<RaceEvent*> events;
    const std::filesystem::path root = engine::DataFolder::Root() / "Resources/Races";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().string().ends_with(".asset.json"))
            events.push_back(engine::DataAssetCache::Load<RaceEvent>(
                std::filesystem::relative(entry.path(), engine::DataFolder::Root()).generic_string()));
    return events;
}

// Simulates the tier's stock car and returns its finish time, or -1 when the car cannot be loaded,
// which the caller rejects by requiring a positive time. The tier serves directly as an index into
// the five paths.
float PerfectStockTime(CarTiers _tier)
{
    Car* car = engine::DataAssetCache::Load<Car>(cheapestStockCar[static_cast<int>(_tier)]);
    if (!car)
        return -1.0f;
    car->InitialiseSaveData();
    // A career race comes after the tutorial, so its tables hold.
    const TutorialStep step = TutorialManager::CurrentTutorialStep;
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    const float time = GameFlowManager::SimulateFinishTime(*car).finishTime;
    TutorialManager::CurrentTutorialStep = step;
    return time;
}
} // namespace

using CareerDataTest = RacesFixture;

TEST_F(CareerDataTest, EveryEventHasUniqueTitleOpponentsTracksAndFullCrews)
{
    std::vector<RaceEvent*> events = LoadEveryEvent();
    // A lower bound on the count keeps the loop below from passing merely because few or no files
    // were found.
    ASSERT_GE(events.size(), 16u);
    std::set<std::string> titles;
    int crews = 0;
    auto checkTrack = [](const SceneReference& _track, const std::string& _where)
    {
        // An empty reference is allowed, since the override is optional. A track that is named
        // must exist on disk.
        if (!_track.IsEmpty())
        {
            EXPECT_TRUE(std::filesystem::exists(engine::DataFolder::Root() / _track.ScenePath())) << _where;
        }
    };
    for (RaceEvent* event : events)
    {
        ASSERT_NE(event, nullptr);
        const std::string title = event->Title();
        EXPECT_FALSE(title.empty());
        // The insertion reports false for a title already in the set, which catches duplicates
        // across event types as well as within one.
        EXPECT_TRUE(titles.insert(title).second) << "title used twice: " << title;
        if (auto* regulation = dynamic_cast<RegulationRaceEvent*>(event))
        {
            EXPECT_FALSE(regulation->difficulties.empty()) << title;
            for (const RegulationDifficulties& difficulty : regulation->difficulties)
            {
                EXPECT_FALSE(difficulty.possibleOpponents.empty()) << title;
                for (Car* opponent : difficulty.possibleOpponents)
                    EXPECT_NE(opponent, nullptr) << title;
                // Equal limits are accepted and describe a single fixed target time.
                EXPECT_LE(difficulty.minFinishTime, difficulty.maxFinishTime) << title;
            }
        }
        else if (auto* crew = dynamic_cast<CrewRaceEvent*>(event))
        {
            ++crews;
            EXPECT_GE(crew->crewRaces.size(), 8u) << title;
            for (const CrewEvent& race : crew->crewRaces)
            {
                EXPECT_NE(race.opponentCar, nullptr) << title << " " << race.crewMemberName;
                checkTrack(race.overrideTrackToRace, title);
            }
            // The size check above lets the test go on after a failure, so this fatal one is
            // needed before back() is called on the list.
            ASSERT_FALSE(crew->crewRaces.empty());
            EXPECT_EQ(crew->crewRaces.back().reward, RaceRewardType::Car) << title << ": the boss pays a car";
        }
        else if (auto* ladder = dynamic_cast<LadderRaceEvent*>(event))
        {
            for (const LadderEvent& race : ladder->races)
            {
                EXPECT_NE(race.opponentCar, nullptr) << title;
                checkTrack(race.overrideTrackToRace, title);
            }
        }
        else if (auto* tourney = dynamic_cast<TourneyRaceEvent*>(event))
        {
            for (const TourneyEvent& race : tourney->races)
            {
                EXPECT_NE(race.opponentCar, nullptr) << title;
                checkTrack(race.overrideTrackToRace, title);
            }
        }
    }
    EXPECT_EQ(crews, 5);
}

// The opponent crosses the quarter-mile flag at about its target time, so a perfect stock run faster
// than the easiest target wins, and one slower than the quickest hard target loses.
TEST_F(CareerDataTest, EasyRacesAreWonByTheTiersCheapestStockCarAndHardOnesAreNot)
{
    for (RaceEvent* event : LoadEveryEvent())
    {
        auto* regulation = dynamic_cast<RegulationRaceEvent*>(event);
        // Other event types fail the cast and are passed over, as is the tutorial's own race,
        // which is not held to the three-difficulty rule below.
        if (!regulation || regulation->Title() == "Tutorial Race")
            continue;
        ASSERT_EQ(regulation->difficulties.size(), 3u) << regulation->Title();
        const float perfect = PerfectStockTime(regulation->raceTier);
        ASSERT_GT(perfect, 0.0f);
        // The time must lie below the whole easy range and above the whole hard one. For example,
        // with easy targets from 14 to 15 and hard ones from 11 to 12, a run of 13 passes: it
        // beats even the quickest easy target and loses to even the slowest hard one. The middle
        // difficulty is left unchecked.
        EXPECT_LT(perfect, regulation->difficulties.front().minFinishTime) << regulation->Title();
        EXPECT_GT(perfect, regulation->difficulties.back().maxFinishTime) << regulation->Title();
    }
}
