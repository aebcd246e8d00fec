/*
 * Drives the tier-1 map and the race list panel that opens from its tiles. A test sets progress or
 * fuel on the event behind a tile, taps the tile, and checks the rows, texts and buttons the list
 * builds from it; pressing the race button then leads to a charged race, the fuel screen or, for
 * crews, the board and dialogue. The events belong to the loaded map while CarsManager, SaveData,
 * TempData and GameFlowManager are static, so the fixture sets that state before showing the map
 * and puts most of it back afterwards.
 */
#include <gtest/gtest.h>

#include "MenuTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/NativeUtilsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/PluginInterface/NativeUtils/QMNativeUtilsManager.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/CrewDialogueMenu.h"
#include "game/Scripts/NMenu/MenuScripts/CrewRaceSelectButton.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCrewOverview.h"
#include "game/Scripts/NMenu/MenuScripts/MenuEndOfRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"
#include "game/Scripts/NMenu/MenuScripts/RacePanel.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewDialogueRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/CrewOverviewRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/LadderRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TourneyRaceEvent.h"

namespace
{
// Stands in for the scene root's copy of the frame time, which the crew menus' fades run on.
class FrameTimeCopier : public engine::Behaviour
{
protected:
    // Only the crew race test adds this component. Without it the seconds that test waits would
    // not reach the fades through TempData.
    void Update() override { TempData::deltaTime = engine::Time::deltaTime(); }
};

// The tier-1 map's lists over a roster that only knows the player's current car.
class RaceListFixture : public ::testing::Test
{
protected:
    // The roster, the current car and the tier are in place before the map is shown, because the
    // map and its lists read them through static state instead of being handed them.
    void SetUp() override
    {
        TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
        car.upgradedTierRating = 300;
        roster = engine::GameObject::Create("Roster")->AddComponent<CarsManager>();
        CarsManager::Instance = roster;
        roster->playerCurrentCar = &car;
        SaveData::SetCurrentCarTier(0);
        scene.manager->ShowRaceSelect();
        scene.Frames();
    }
    void TearDown() override
    {
        // The roster is held by a raw static pointer, which would otherwise outlive the scene
        // object it points to and reach the next test.
        CarsManager::Instance = nullptr;
        GameFlowManager::Reset();
        TempData::Reset();
        TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    }
    RaceSelectRefs& Refs() { return *scene.manager->raceSelect->referenceScript; }
    RaceListPanel& List() { return *Refs().raceListPanel; }
    // The index counts from zero, so 0 is the tier-1 map, and at() throws if no map has been
    // loaded.
    MenuRaceSelect::TierMap& Map() { return Refs().tierMaps.at(0); }
    // The frame after the press lets the list open and lay out its rows before a test looks at
    // them.
    void Tap(RaceEventButton* _tile)
    {
        _tile->selectButton->Press();
        scene.Frames();
    }

    MenuTestScene scene;
    Car car;
    CarsManager* roster = nullptr;
};
} // namespace

TEST_F(RaceListFixture, ALadderListShowsWonRowsTheNextOneSelectedAndTheRestLocked)
{
    // The cast is unchecked and relies on the ladder tile carrying a LadderRaceEvent. The
    // reference is to the event the list itself reads, so changes made here show at the next tap.
    auto& ladder = *static_cast<LadderRaceEvent*>(Map().ladderRaceButton->eventDataObject);
    ASSERT_EQ(ladder.races.size(), 4u);
    // Two of four races done make row 2 the next one: rows 0 and 1 show as completed, row 2 is
    // selected and row 3 is locked. The per-race win flags are set along with the count so that
    // both agree.
    ladder.SetRacesCompleted(2);
    ladder.races[0].hasWon = ladder.races[1].hasWon = true;
    Tap(Map().ladderRaceButton);
    ASSERT_TRUE(List().gameObject()->activeSelf());
    EXPECT_EQ(List().listTitle->text(), "LADDER");
    EXPECT_EQ(List().tierText->text(), "T1");
    EXPECT_FALSE(Refs().menuBottomNav->activeSelf());
    const auto& rows = List().spawnedLadderPanels;
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]->completedGO->activeSelf());
    EXPECT_TRUE(rows[1]->completedGO->activeSelf());
    EXPECT_TRUE(rows[2]->selectedGO->activeSelf());
    EXPECT_FALSE(rows[2]->lockedGO->activeSelf());
    EXPECT_TRUE(rows[3]->lockedGO->activeSelf());
    EXPECT_EQ(rows[3]->lockedText->text(), "Beat LADDER 3 to unlock") << "the race before, counted from one";
    EXPECT_FLOAT_EQ(List().ladderScroll->horizontalNormalizedPosition(), 0.5f);
    // The fuel bar is full at 10, so a race costing 3 would fill 0.3 of it.
    EXPECT_FLOAT_EQ(List().energyImage->fillAmount(), ladder.races[2].energyCost / 10.0f);
    EXPECT_EQ(List().prizeText->text(), std::to_string(ladder.races[2].coinReward));

    // A second opening reuses the rows.
    Refs().backButton->Press();
    EXPECT_FALSE(List().gameObject()->activeSelf());
    Tap(Map().ladderRaceButton);
    // Adding rows again on each opening would make this 8.
    EXPECT_EQ(List().spawnedLadderPanels.size(), 4u);
}

TEST_F(RaceListFixture, RegulationDifficultiesUnlockWithTheCrewsWins)
{
    auto& regulation = *static_cast<RegulationRaceEvent*>(Map().regulationRaceButton->eventDataObject);
    auto& crew = *static_cast<CrewRaceEvent*>(Map().crewRaceButton->eventDataObject);
    // The need is read from the event's own data, so the test tries both sides of the limit
    // without fixing it. If it were 3, two crew wins would keep Rookie locked and the third would
    // open it.
    const int rookieNeeds = regulation.difficulties[1].crewWinsNeededToUnlock;
    // A need of zero would never lock the row, and one win fewer would be a negative count.
    ASSERT_GT(rookieNeeds, 0);
    crew.SetRacesCompleted(rookieNeeds - 1);
    Tap(Map().regulationRaceButton);
    // The same reference is read after the list has been closed and opened again, so the rows must
    // be reused and updated in place.
    const auto& rows = List().spawnedRegulationPanels;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->raceTitleText->text(), "Amateur");
    EXPECT_EQ(rows[1]->raceTitleText->text(), "Rookie");
    EXPECT_EQ(rows[2]->raceTitleText->text(), "Pro");
    EXPECT_TRUE(rows[1]->isLocked);
    EXPECT_EQ(rows[1]->lockedText->text(), "Beat CREW " + std::to_string(rookieNeeds) + " to unlock");
    EXPECT_TRUE(rows[0]->selectedGO->activeSelf());
    EXPECT_EQ(List().difficultyText->text(), "EASY");
    // A tap on a locked row changes nothing.
    rows[1]->raceSelectButton->Press();
    EXPECT_EQ(List().difficultyText->text(), "EASY");

    Refs().backButton->Press();
    // The wins change while the list is closed; tapping the tile again is what makes the rows work
    // out their locks anew.
    crew.SetRacesCompleted(rookieNeeds);
    Tap(Map().regulationRaceButton);
    EXPECT_FALSE(rows[1]->isLocked);
    EXPECT_TRUE(rows[2]->isLocked);
    EXPECT_TRUE(rows[1]->selectedGO->activeSelf()) << "the last unlocked difficulty ends up selected";
    EXPECT_FALSE(rows[0]->selectedGO->activeSelf());
    EXPECT_EQ(List().difficultyText->text(), "MEDIUM");
}

TEST_F(RaceListFixture, TheRaceButtonPaysTheFuelOrOpensTheFuelScreen)
{
    auto& ladder = *static_cast<LadderRaceEvent*>(Map().ladderRaceButton->eventDataObject);
    ladder.SetRacesCompleted(0);
    const int cost = ladder.races[0].energyCost;
    ASSERT_GT(cost, 0);

    // One unit short is the closest failing case: the fuel stays as it was and no race is created.
    // The later cost + 2 leaves 2, which shows that exactly the cost is taken.
    SaveData::SetEnergy(cost - 1);
    Tap(Map().ladderRaceButton);
    List().raceButton->Press();
    scene.Frames();
    EXPECT_EQ(SaveData::Energy(), cost - 1);
    EXPECT_FALSE(GameFlowManager::currentRace);
    EXPECT_EQ(scene.StackNames().back(), "MenuFuelPurchase");
    EXPECT_FALSE(List().gameObject()->activeSelf()) << "the list closes either way";

    // The fuel screen is now on top and the list is closed, so the map has to be shown again
    // before its tile can be tapped.
    scene.manager->ShowRaceSelect();
    scene.Frames();
    SaveData::SetEnergy(cost + 2);
    Tap(Map().ladderRaceButton);
    List().raceButton->Press();
    EXPECT_EQ(SaveData::Energy(), 2);
    ASSERT_TRUE(GameFlowManager::currentRace);
    EXPECT_EQ(GameFlowManager::currentRaceEvent, &ladder);
}

// With three wins, members 0 to 2 are beaten, 3 is next and 4 to 7 are locked. Beaten members are
// neither selected nor locked, and only the next one's picture has the plain white colour.
TEST_F(RaceListFixture, ACrewListMarksWonMembersAndSelectsTheNext)
{
    auto& crew = *static_cast<CrewRaceEvent*>(Map().crewRaceButton->eventDataObject);
    crew.SetRacesCompleted(3);
    Tap(Map().crewRaceButton);
    EXPECT_EQ(List().listTitle->text(), "CREW");
    EXPECT_TRUE(List().tier1GO->activeSelf());
    EXPECT_FALSE(List().tier2GO->activeSelf());
    // Opening the list already makes the crew the current event, before any race is started.
    EXPECT_EQ(GameFlowManager::currentRaceEvent, &crew);
    const auto& members = List().spawnedCrewPanels;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(members[i]->selectedGO->activeSelf(), i == 3) << i;
        EXPECT_EQ(members[i]->lockGO->activeSelf(), i > 3) << i;
        EXPECT_EQ(members[i]->crewName->text(), crew.crewRaces[static_cast<std::size_t>(i)].crewMemberName);
        EXPECT_EQ(List().crew1Images[i]->color == engine::Color::white(), i == 3) << i;
    }
    EXPECT_EQ(List().prizeText->text(), std::to_string(crew.crewRaces[3].coinReward));
}

// The race button takes the fuel at once, then the board shows, the dialogue replaces it, and its
// continue button finally creates the race. The waits between the steps give the fades time to
// finish.
TEST_F(RaceListFixture, APaidCrewRaceGoesThroughTheBoardAndTheDialogueIntoTheRace)
{
    auto* crewMenus = engine::GameObject::Create("CrewMenus");
    crewMenus->AddComponent<FrameTimeCopier>();
    auto* board = crewMenus->AddComponent<MenuCrewOverview>();
    board->menuPrefab.assetGUID = "CrewOverview";
    board->menuPrefab.runtimeKey = "Prefabs/Menus/CrewOverview.prefab.json";
    board->dialogueManagerPrefab.assetGUID = "DialogueManager";
    board->dialogueManagerPrefab.runtimeKey = "Prefabs/Gameplay/DialogueManager.prefab.json";
    auto* dialogue = crewMenus->AddComponent<CrewDialogueMenu>();
    dialogue->menuPrefab.assetGUID = "CrewDialogue";
    dialogue->menuPrefab.runtimeKey = "Prefabs/Menus/CrewDialogue.prefab.json";
    // The manager is given both menus by hand, and this has to happen before the race button is
    // pressed, since that press starts the chain through them.
    scene.manager->crewOverview = board;
    scene.manager->crewDialogueMenu = dialogue;

    auto& crew = *static_cast<CrewRaceEvent*>(Map().crewRaceButton->eventDataObject);
    crew.SetRacesCompleted(1);
    const int cost = crew.crewRaces[1].energyCost;
    SaveData::SetEnergy(cost + 1);
    Tap(Map().crewRaceButton);
    List().raceButton->Press();
    EXPECT_EQ(SaveData::Energy(), 1);
    scene.Frames(4);
    ASSERT_NE(board->referenceScript, nullptr);
    EXPECT_TRUE(board->referenceScript->mainPanel->activeSelf());
    EXPECT_FALSE(GameFlowManager::currentRace) << "the dialogue starts the race";

    scene.Seconds(4.0);
    ASSERT_NE(dialogue->referenceScript, nullptr);
    EXPECT_TRUE(dialogue->referenceScript->menuPanelGO->activeSelf());
    EXPECT_FALSE(board->referenceScript->mainPanel->activeSelf());
    // Comparing addresses proves that the dialogue works on the crew's own entry for the second
    // race and not on a copy.
    EXPECT_EQ(dialogue->race, &crew.crewRaces[1]);
    // The limit of ten presses keeps a dialogue that never finishes from hanging the test; the
    // button text checked next would then fail.
    for (int i = 0; i < 10 && !dialogue->dialogueDone; ++i)
        dialogue->referenceScript->progressTextButton->Press();
    EXPECT_EQ(dialogue->referenceScript->buttonText->text(), "RACE");
    scene.Seconds(1.2);
    dialogue->referenceScript->continueButton->Press();
    scene.Seconds(2.0);
    ASSERT_TRUE(GameFlowManager::currentRace);
    EXPECT_EQ(GameFlowManager::currentRace->eventIndex, 1);
}

TEST_F(RaceListFixture, ATournamentAboveTheCarsUpgradesOpensTheUpgradesScreenOnTheStageItNeeds)
{
    auto& ladder = *static_cast<LadderRaceEvent*>(Map().ladderRaceButton->eventDataObject);
    ladder.SetRacesCompleted(2);
    // The map is closed and shown again so that its tiles are set up from the new ladder progress.
    // Two ladder wins are enough for the second tournament's tile to appear.
    scene.manager->ClearToMainMenu();
    scene.manager->ShowRaceSelect();
    scene.Frames();
    RaceEventButton* tile = Map().tourneyTwoRaceButton;
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->gameObject()->activeSelf());
    auto& tourney = *static_cast<TourneyRaceEvent*>(tile->eventDataObject);
    ASSERT_GE(tourney.upgradeTierRequirement, 1);
    Tap(tile);
    // The car carries no fitted stages, so the list asks for the upgrade instead of offering the race.
    ASSERT_TRUE(List().upgradeButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(List().raceButton->gameObject()->activeInHierarchy());

    List().upgradeButton->Press();
    MenuCarPurchaseUpgrades* upgrades = scene.manager->carPurchaseUpgradesMenu;
    EXPECT_EQ(scene.manager->CurrentMenu(), upgrades);
    // The upgrades screen sits directly on the main menu, so the race map is no longer beneath it.
    EXPECT_EQ(scene.StackNames(), (std::vector<std::string>{"MenuMain", "MenuCarPurchaseUpgrades"}));
    EXPECT_EQ(upgrades->shownTypeOverride, tourney.upgradeType);
    // The requirement counts stages from one and the override from zero: a requirement of 1 shows
    // stage 0. The earlier check that it is at least 1 keeps this from going negative.
    EXPECT_EQ(upgrades->shownTypeTierOverride, tourney.upgradeTierRequirement - 1);
}

TEST_F(RaceListFixture, ATileWithoutAnEventStartsNoRaceAndTakesNoFuel)
{
    auto& ladder = *static_cast<LadderRaceEvent*>(Map().ladderRaceButton->eventDataObject);
    ladder.SetRacesCompleted(0);
    // A normal ladder list is opened first so that its race button has been set up for a real
    // race. Only then can the rest of the test show that nothing of it is left behind.
    Tap(Map().ladderRaceButton);
    ASSERT_TRUE(List().gameObject()->activeSelf());
    scene.manager->raceSelect->HideRaceList();
    scene.Frames();

    RaceEventButton* tile = Map().tourneyOneRaceButton;
    ASSERT_NE(tile, nullptr);
    tile->eventDataObject = nullptr;
    SaveData::SetEnergy(10);
    // OnClick is called directly, so the tile's own handling of a null event is tested whatever
    // state its button is in.
    tile->OnClick();
    scene.Frames();
    EXPECT_FALSE(List().gameObject()->activeSelf()) << "an empty tile opens nothing";

    // Should a list be opened without an event anyway, its race button no longer holds the last race.
    scene.manager->raceSelect->OpenRaceList(nullptr);
    scene.Frames();
    EXPECT_FALSE(List().raceButton->gameObject()->activeSelf());
    // Invoke runs the button's listeners even though the button is hidden. A listener left from
    // the ladder would start that race and lower the 10 fuel.
    List().raceButton->onClick.Invoke();
    scene.Frames();
    EXPECT_EQ(SaveData::Energy(), 10);
    EXPECT_FALSE(GameFlowManager::currentRace);
}

// In-house builds (a version text ending in "a") offer a skip that decides the row's race at once from
// the perfect-run estimate and opens the results as a fake race.
TEST_F(RaceListFixture, TheDeveloperSkipShowsOnlyInInHouseBuildsAndDecidesTheRowsRaceAtOnce)
{
    car.upgradedMaxSpeed = 250;
    car.upgradedPower = 100.0f;
    car.upgradedMass = 1100.0f;
    car.upgradedAcceleration = 100.0f;
    auto inHouse = [](const char* _version)
    {
        engine::NativeUtilsService::Instance().SetVersionText(_version);
        // The answer is remembered in this static flag, so it is cleared for the new version text
        // to be looked at again.
        QMNativeUtilsManager::isInHouseDevBuildLoaded = false;
    };
    inHouse("1.0.4");
    Tap(Map().regulationRaceButton);
    EXPECT_FALSE(List().devSkipButton->gameObject()->activeSelf()) << "a store build";
    Refs().backButton->Press();

    inHouse("1.0.4a");
    auto& ladder = *static_cast<LadderRaceEvent*>(Map().ladderRaceButton->eventDataObject);
    ladder.SetRacesCompleted(1);
    ladder.races[0].hasWon = true;
    // The estimate depends on the car figures set above. It is taken before the skip so that the
    // time the skip stores can be compared with it.
    const float player = GameFlowManager::SimulatePlayerFinishTime().finishTime;
    // An opponent slower than the estimate: the skip is a win.
    ladder.races[1].minFinishTime = player + 1.0f;
    ladder.races[1].maxFinishTime = player + 2.0f;
    Tap(Map().ladderRaceButton);
    ASSERT_TRUE(List().devSkipButton->gameObject()->activeSelf());
    List().devSkipButton->Press();
    scene.Frames(4);

    ASSERT_NE(GameFlowManager::currentRace, nullptr);
    EXPECT_EQ(GameFlowManager::currentRace->eventIndex, 1);
    EXPECT_EQ(GameFlowManager::currentRaceEvent, &ladder);
    // The player's time is the estimate itself, while the opponent's may fall anywhere in the
    // range set above. Even its lowest value is a second slower, so the win does not depend on
    // chance.
    EXPECT_FLOAT_EQ(TempData::fakePlayerTime, player);
    EXPECT_GE(TempData::fakeOpponentTime, player + 1.0f);
    EXPECT_LE(TempData::fakeOpponentTime, player + 2.0f);
    EXPECT_EQ(GameFlowManager::raceResult.perfectStartCoins(), 30);
    // A perfect run is one perfect start for 30 and, at 20 coins each, five perfect shifts for
    // 100, with no merely good shifts.
    EXPECT_EQ(GameFlowManager::raceResult.perfectShiftCoins(), 100);
    EXPECT_EQ(GameFlowManager::raceResult.goodShiftCoins(), 0);
    EXPECT_EQ(scene.manager->CurrentMenu(), scene.manager->endOfRaceMenu);
    EXPECT_TRUE(scene.manager->endOfRaceMenu->isFake);
    EXPECT_TRUE(scene.manager->endOfRaceMenu->isWinner);
    EXPECT_EQ(ladder.RacesCompleted(), 2) << "the win moves the ladder on by one race, once";
    EXPECT_FALSE(List().gameObject()->activeSelf());
}

// The declined or lost race is not played out. Both leave the win count at the boss's index, so
// the test sets that state directly: with eight races, seven are won and index 7 is still open.
TEST_F(RaceListFixture, ABossRaceDeclinedOrLostCanBeRacedAgainFromTheCrewList)
{
    auto& crew = *static_cast<CrewRaceEvent*>(Map().crewRaceButton->eventDataObject);
    const int boss = static_cast<int>(crew.crewRaces.size()) - 1;
    crew.SetRacesCompleted(boss);
    scene.manager->ClearToMainMenu();
    scene.manager->ShowRaceSelect();
    scene.Frames();
    // The tile has to stay usable with just the boss left, or the list could not be reached at
    // all.
    ASSERT_TRUE(Map().crewRaceButton->selectButton->interactable());
    Tap(Map().crewRaceButton);
    ASSERT_TRUE(List().gameObject()->activeSelf());
    EXPECT_TRUE(List().raceButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(List().prizeText->text(),
              std::to_string(crew.crewRaces[static_cast<std::size_t>(boss)].coinReward));
    EXPECT_EQ(GameFlowManager::currentRaceEvent, &crew);
}
