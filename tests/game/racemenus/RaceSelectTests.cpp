/*
 * Drives the race selection screen through a real menu scene and checks what its map shows: pip
 * colours, enabled buttons, visible tiles, the popup for a car of too low a tier, and the back
 * key. The fixture installs a roster whose current car is a local object, so a test can change the
 * car's rating directly. A test usually opens the screen, alters win counts, saved progress or the
 * tutorial step, then calls ShowMap or reopens the screen, because the tiles are read after such a
 * redraw. The tutorial step and the roster instance are static state, which TearDown puts back for
 * the next test.
 */
#include <set>

#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

namespace
{
// The colour these tests expect of a pip that is not lit; the lit and grey colours are read from
// the screen itself.
const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

// The map over a roster that only knows the player's current car.
class RaceSelectFixture : public ::testing::Test
{
protected:
    // The car starts as a tier 1 car rated 300, and the saved car tier is the matching zero-based
    // 0. The tutorial is marked complete because the screen hides tiles and skips the tier popup
    // during earlier steps.
    void SetUp() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        car.tier = CarTiers::Tier1;
        car.upgradedTierRating = 300;
        roster = engine::GameObject::Create("Roster")->AddComponent<CarsManager>();
        CarsManager::Instance = roster;
        roster->playerCurrentCar = &car;
        SaveData::SetCurrentCarTier(0);
    }
    void TearDown() override
    {
        CarsManager::Instance = nullptr;
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }
    // A fatal assertion leaves only this helper, not the test that called it. It also needs a void
    // return type, so the helper cannot hand back the screen.
    void Open()
    {
        scene.manager->ShowRaceSelect();
        scene.Frames();
        ASSERT_NE(Screen().referenceScript, nullptr);
    }
    MenuRaceSelect& Screen() { return *scene.manager->raceSelect; }
    RaceSelectRefs& Refs() { return *Screen().referenceScript; }
    // Tiers are zero-based here, so Map(0) is the map of tier 1. The checked at() throws on a bad
    // tier instead of reading past the end.
    MenuRaceSelect::TierMap& Map(int _tier) { return Refs().tierMaps.at(static_cast<std::size_t>(_tier)); }
    std::vector<engine::Color> Pips(RaceEventButton* _tile)
    {
        std::vector<engine::Color> colours;
        for (engine::Image* pip : _tile->progressPips)
            colours.push_back(pip->color);
        return colours;
    }

    MenuTestScene scene;
    Car car;
    CarsManager* roster = nullptr;
};
} // namespace

// With a car rated 300 the medium band is 291 to 309. A gap of exactly ten already leaves it: 290
// is easy and 310 is hard.
TEST(RaceDifficultyRule, TenPointsEitherSideOfTheCarsRating)
{
    const std::pair<int, RaceDifficulty> cases[] = {
        {290, RaceDifficulty::Easy},   {200, RaceDifficulty::Easy},   {291, RaceDifficulty::Medium},
        {300, RaceDifficulty::Medium}, {309, RaceDifficulty::Medium}, {310, RaceDifficulty::Hard},
        {400, RaceDifficulty::Hard},
    };
    for (const auto& [baseTier, difficulty] : cases)
        EXPECT_EQ(MenuRaceSelect::GetRaceDifficulty(baseTier, 300), difficulty) << baseTier;
}

TEST_F(RaceSelectFixture, LadderPipsFollowTheNextRacesDifficulty)
{
    Open();
    RaceEventButton* tile = Map(0).ladderRaceButton;
    auto& ladder = *static_cast<LadderRaceEvent*>(tile->eventDataObject);
    // Two races are needed because one win is recorded below, which makes index 1 the next race.
    // Its opponent is the one the ratings are measured against.
    ASSERT_GE(ladder.races.size(), 2u);
    Car* opponent = ladder.races[1].opponentCar;
    ASSERT_NE(opponent, nullptr);
    ladder.SetRacesCompleted(1);
    const MenuRaceSelect& s = Screen();
    struct Case
    {
        int rating;
        std::vector<engine::Color> pips;
    };
    // The car's rating moves while the opponent's stays. At ten points above the opponent one
    // green pip lights, at nine above two orange ones, and at ten below three red ones, so both
    // colour and count carry the difficulty.
    const Case cases[] = {
        {opponent->baseTier + 10, {s.greenColour, Black, Black}},
        {opponent->baseTier + 9, {s.orangeColour, s.orangeColour, Black}},
        {opponent->baseTier - 10, {s.redColour, s.redColour, s.redColour}},
    };
    for (const Case& c : cases)
    {
        car.upgradedTierRating = c.rating;
        Screen().ShowMap(0);
        EXPECT_EQ(Pips(tile), c.pips) << c.rating;
    }
    // With the wins equal to the number of races there is no next opponent to compare with, so the
    // tile turns grey and its button is disabled.
    ladder.SetRacesCompleted(static_cast<int>(ladder.races.size()));
    Screen().ShowMap(0);
    EXPECT_FALSE(tile->selectButton->interactable());
    EXPECT_EQ(Pips(tile), std::vector<engine::Color>(3, s.greyColour));
}

TEST_F(RaceSelectFixture, ACrewWithOnlyItsBossLeftStaysOpenAndABeatenCrewIsGreyAndDisabled)
{
    Open();
    RaceEventButton* tile = Map(0).crewRaceButton;
    auto& crew = *static_cast<CrewRaceEvent*>(tile->eventDataObject);
    const int count = static_cast<int>(crew.crewRaces.size());
    ASSERT_EQ(tile->progressPips.size(), 8u);

    // Two wins light pips 0 and 1 in one colour and leave pip 2 black, so the pips count wins here
    // instead of showing difficulty as the ladder's do.
    crew.SetRacesCompleted(2);
    Screen().ShowMap(0);
    EXPECT_TRUE(tile->selectButton->interactable());
    const auto pips = Pips(tile);
    EXPECT_NE(pips[0], Black);
    EXPECT_EQ(pips[0], pips[1]);
    EXPECT_EQ(pips[2], Black);

    // The boss declined or lost: the tile still leads to the boss race.
    crew.SetRacesCompleted(count - 1);
    Screen().ShowMap(0);
    EXPECT_TRUE(tile->selectButton->interactable());
    EXPECT_NE(Pips(tile)[0], Screen().greyColour);
    EXPECT_EQ(Pips(tile)[7], Black);

    // One more win than in the step above is what closes the tile. Grey pips and a disabled button
    // therefore mean that the boss is beaten too, not merely that the boss is next.
    crew.SetRacesCompleted(count);
    Screen().ShowMap(0);
    EXPECT_FALSE(tile->selectButton->interactable());
    EXPECT_EQ(Pips(tile), std::vector<engine::Color>(8, Screen().greyColour));
}

TEST_F(RaceSelectFixture, RegulationPipsShowTheLowerColourUntilOneWinPastAnUnlock)
{
    Open();
    auto& regulation = *static_cast<RegulationRaceEvent*>(Map(0).regulationRaceButton->eventDataObject);
    auto& crew = *static_cast<CrewRaceEvent*>(Map(0).crewRaceButton->eventDataObject);
    ASSERT_EQ(regulation.difficulties.size(), 3u);
    // The win count is taken from the data, so the test follows a change to the unlock value. The
    // assertion after it makes sure the third difficulty opens later than the second; otherwise
    // two orange pips would not be the right expectation.
    const int pro = regulation.difficulties[2].crewWinsNeededToUnlock;
    ASSERT_GT(pro, regulation.difficulties[1].crewWinsNeededToUnlock);
    const MenuRaceSelect& s = Screen();
    crew.SetRacesCompleted(pro);
    Screen().ShowMap(0);
    // The inner parentheses keep the commas of the braced list from being taken as separators
    // between macro arguments.
    EXPECT_EQ(Pips(Map(0).regulationRaceButton),
              (std::vector<engine::Color>{s.orangeColour, s.orangeColour, Black}));
    crew.SetRacesCompleted(pro + 1);
    Screen().ShowMap(0);
    EXPECT_EQ(Pips(Map(0).regulationRaceButton), std::vector<engine::Color>(3, s.redColour));
}

TEST_F(RaceSelectFixture, TournamentTilesShowFromTheSecondLadderWin)
{
    Open();
    auto& ladder = *static_cast<LadderRaceEvent*>(Map(0).ladderRaceButton->eventDataObject);
    // Going back to 1 after 2 shows that visibility is worked out again on opening and is not
    // remembered once the tiles have appeared. The menu is cleared first so that Open builds the
    // screen's state anew.
    for (int wins : {1, 2, 1})
    {
        ladder.SetRacesCompleted(wins);
        scene.manager->ClearToMainMenu();
        Open();
        EXPECT_EQ(Map(0).tourneyOneRaceButton->gameObject()->activeSelf(), wins >= 2) << wins;
        EXPECT_EQ(Map(0).tourneyThreeRaceButton->gameObject()->activeSelf(), wins >= 2) << wins;
    }
}

TEST_F(RaceSelectFixture, AnUnlockedTierAboveTheCarOpensTheGatePopupOnlyAfterTheTutorial)
{
    // Progress tier 1 unlocks the second map, while the car set up by the fixture is still of tier
    // 0. That mismatch is what raises the popup, whose text counts tiers from one.
    SaveData::SetGameProgressTier(1);
    Open();
    Screen().ShowMap(1);
    EXPECT_TRUE(Refs().yourCarSucksPopup->activeSelf());
    EXPECT_EQ(Refs().popupTitleText->text(), "TIER 2 CAR NEEDED!");
    EXPECT_FALSE(Refs().menuBottomNav->activeSelf());
    // Back on the popup leads home.
    Refs().backButton->Press();
    EXPECT_EQ(scene.StackNames().back(), "MenuMain");

    // The saved progress and the car are unchanged, so the tutorial step alone accounts for the
    // missing popup.
    TutorialManager::CurrentTutorialStep = TutorialStep::GoalsViewed;
    Open();
    Screen().ShowMap(1);
    EXPECT_FALSE(Refs().yourCarSucksPopup->activeSelf());
}

TEST_F(RaceSelectFixture, ALockedTierShowsItsLockedViewAndTheBackKeyWaitsForTheTutorial)
{
    // With progress at 0 the map at index 2 is locked: its locked view replaces the map, the first
    // tier's view is hidden, and the tab highlights move with it.
    SaveData::SetGameProgressTier(0);
    TutorialManager::CurrentTutorialStep = TutorialStep::FirstCarBought;
    Open();
    Screen().ShowMap(2);
    EXPECT_TRUE(Map(2).lockedGO->activeSelf());
    EXPECT_FALSE(Map(2).mapGO->activeSelf());
    EXPECT_FALSE(Map(0).tierGO->activeSelf());
    EXPECT_TRUE(Refs().tier3Selected->activeSelf());
    EXPECT_TRUE(Refs().tier1Deselected->activeSelf());
    // Early in the tutorial only the regulation tile shows.
    EXPECT_FALSE(Map(0).crewRaceButton->gameObject()->activeSelf());
    EXPECT_FALSE(Map(0).ladderRaceButton->gameObject()->activeSelf());

    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(scene.StackNames().back(), "MenuRaceSelect");
    // The step changes while the screen is already open, so the second key press succeeds only if
    // the step is read when the key is pressed.
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
    scene.PressKey(engine::KeyCode::Escape);
    EXPECT_NE(scene.StackNames().back(), "MenuRaceSelect");
}

TEST_F(RaceSelectFixture, ATileTapPlaysOnceHoweverOftenTheMapWasShown)
{
    Open();
    for (int i = 0; i < 3; ++i)
        Screen().ShowMap(0);
    int taps = 0;
    Map(0).ladderRaceButton->selectButton->onClick.Add([&] { ++taps; });
    // The count is compared after the map has been shown three more times. A handler added on each
    // showing would push it above two, and one tap would then run the tile's action repeatedly.
    EXPECT_EQ(Map(0).ladderRaceButton->selectButton->onClick.Count(), 2u)
        << "the tile's own handler and ours";
    Map(0).ladderRaceButton->selectButton->Press();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(Refs().menuBottomNav->activeSelf());
}

TEST_F(RaceSelectFixture, EveryTournamentTileHoldsATournamentOfItsOwnTierShownOnce)
{
    Open();
    for (int tier = 0; tier < 5; ++tier)
    {
        // A new set for each tier finds an event used by two tiles of the same map. Sharing
        // between different tiers is caught by the raceTier check instead.
        std::set<const RaceEvent*> seen;
        for (RaceEventButton* tile : {Map(tier).tourneyOneRaceButton, Map(tier).tourneyTwoRaceButton,
                                      Map(tier).tourneyThreeRaceButton})
        {
            // A map may lack one of its three tournament tiles, so a null tile is skipped. A tile
            // that exists must hold a tournament: the cast gives null for a missing event as well
            // as for one of another type.
            if (tile == nullptr)
                continue;
            auto* tourney = dynamic_cast<TourneyRaceEvent*>(tile->eventDataObject);
            ASSERT_NE(tourney, nullptr)
                << "tier " << tier + 1 << ": a tournament tile without its tournament";
            EXPECT_EQ(static_cast<int>(tourney->raceTier), tier) << tourney->title;
            EXPECT_FALSE(tourney->races.empty()) << tourney->title;
            EXPECT_TRUE(seen.insert(tourney).second) << tourney->title << " shows on two tiles";
        }
    }
}
