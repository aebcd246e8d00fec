// The versus panel over the grid cut-scene, in races started from the booted game: what it shows of
// both cars, and the two taps that cut the cut-scene short.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Cars/GlobalCarData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuComponents/CarTierMenuItem.h"
#include "game/Scripts/NMenu/MenuScripts/RaceOverviewPanel.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceOverviewRefs.h"
#include "game/Scripts/Races/CrewRaceEvent.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
// Each test boots the game to the main menu through run, then starts a race or asks MenuManager
// for the panel directly. The helpers go through the live singletons on every call, because the
// panel's references are null until its layout has been built.
class RaceOverviewTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(run.BootToMainMenu()); }
    // The current race and its event are static and outlive the fixture. TearDown also runs after
    // a SetUp that failed, so the reset does not depend on a good boot.
    void TearDown() override { GameFlowManager::Reset(); }

    static RaceOverviewPanel* Overview() { return MenuManager::Instance->raceOverviewPanel; }
    static RaceOverviewRefs* Refs() { return Overview() != nullptr ? Overview()->referenceScript : nullptr; }
    // Built and visible are separate states: the references can exist while the panel is hidden,
    // and the tutorial test relies on that difference.
    static bool PanelUp() { return Refs() != nullptr && Refs()->panel->activeInHierarchy(); }
    static std::string TextOf(engine::Text* _text)
    {
        return _text != nullptr ? _text->text() : std::string("<none>");
    }
    static std::string FullName(const Car* _car)
    {
        return CarsManager::Instance->globalCarData->GetCarFullName(_car->carType);
    }

    // Runs until the grid cut-scene plays with the panel up.
    void UntilPanelOverTheGrid()
    {
        ASSERT_TRUE(run.RunUntil(
            []
            {
                // Polling starts before the race scene is up, so the instance is tested for null
                // before startingCutscene is read.
                return RaceGameplayManager::Instance != nullptr &&
                       RaceGameplayManager::Instance->startingCutscene && PanelUp();
            },
            20.0))
            << FlowRun::Describe();
    }

    FlowRun run;
};
} // namespace

TEST_F(RaceOverviewTest, TheGridShowsBothCarsAndTwoTapsOnSkipEndTheCutScene)
{
    auto* regulation = engine::Resources::Load<RegulationRaceEvent>("Races/Tier1/RegulationTier1");
    ASSERT_NE(regulation, nullptr);
    GameFlowManager::currentRaceEvent = regulation;
    GameFlowManager::StartRegulationRace(regulation, &regulation->difficulties[0], false, SceneReference{});
    UntilPanelOverTheGrid();
    // A fatal assertion in a helper only leaves the helper, so the test has to stop itself before
    // it uses Refs().
    if (HasFatalFailure())
        return;

    RaceOverviewRefs* r = Refs();
    const Car* player = CarsManager::Instance->playerCurrentCar;
    // Taken from the running race rather than the event, so the panel is compared with the car
    // that is really on the grid.
    const Car* opponent = RaceGameplayManager::Instance->opponentController->carData;
    EXPECT_EQ(TextOf(r->meCarNameText), FullName(player));
    EXPECT_EQ(TextOf(r->meCarDifficultyText), "Amateur");
    EXPECT_EQ(TextOf(r->oppCarNameText), FullName(opponent));
    EXPECT_EQ(TextOf(r->oppCarDifficultyText), std::string(engine::EnumToString(opponent->category)));
    const auto& names = RaceOverviewPanel::opponentNames;
    // Membership is enough here: the test holds whichever entry of opponentNames the panel shows.
    EXPECT_NE(std::find(names.begin(), names.end(), TextOf(r->oppNameText)), names.end())
        << TextOf(r->oppNameText);
    EXPECT_EQ(TextOf(r->raceOverviewPlayerTier->tierText), "T1");
    EXPECT_EQ(TextOf(r->raceOverviewPlayerTier->tierRatingText), std::to_string(player->upgradedTierRating));
    EXPECT_EQ(TextOf(r->raceOverviewOpponentTier->tierRatingText), std::to_string(opponent->baseTier));

    // The first tap only slides the hint in.
    ASSERT_TRUE(engine::EventSystem::Tap(r->skipButton->gameObject()));
    // The condition never holds, so this runs the full half second and lets the slide end. The
    // result is ignored because running out of time is the point.
    run.RunUntil([] { return false; }, 0.5);
    EXPECT_TRUE(RaceGameplayManager::Instance->startingCutscene);
    EXPECT_TRUE(PanelUp());
    EXPECT_FLOAT_EQ(r->skipText->anchoredPosition().y, Overview()->skipTextShow.y);

    ASSERT_TRUE(engine::EventSystem::Tap(r->skipButton->gameObject()));
    // No frames are run after the second tap, so the cut-scene must have ended and the panel must
    // be hidden by the time Tap returns.
    EXPECT_FALSE(RaceGameplayManager::Instance->startingCutscene) << "the second tap skips";
    EXPECT_FALSE(PanelUp());
}

TEST_F(RaceOverviewTest, ACrewRaceNamesTheCrewMemberAndTheNextRaceNeedsTwoTapsAgain)
{
    auto* crew = engine::Resources::Load<CrewRaceEvent>("Races/Tier1/CrewTier1");
    ASSERT_NE(crew, nullptr);
    // Index 2 is used below, so the event needs at least three races.
    ASSERT_GT(crew->crewRaces.size(), 2u);
    GameFlowManager::currentRaceEvent = crew;
    GameFlowManager::StartCrewRace(crew, &crew->crewRaces[2], false, SceneReference{});
    UntilPanelOverTheGrid();
    if (HasFatalFailure())
        return;
    RaceOverviewRefs* r = Refs();
    EXPECT_EQ(TextOf(r->oppNameText), crew->crewRaces[2].crewMemberName);
    EXPECT_EQ(TextOf(r->oppCarDifficultyText), "Crew");

    // A test drive shows the lent car on the player's side.
    Car* lentCar = nullptr;
    // Keeps the first car that matches. Its type must differ from the player's own, or the name
    // check below could not tell the lent car from the usual one.
    for (Car* candidate : CarsManager::Instance->userPlayableCars[CarTiers::Tier2][CarCategory::Amateur])
        if (lentCar == nullptr && candidate->carType != CarsManager::Instance->playerCurrentCar->carType)
            lentCar = candidate;
    ASSERT_NE(lentCar, nullptr);
    // Only a copy is changed, so the running race keeps its own player car and can be shown again
    // further down.
    Race lent = *GameFlowManager::currentRace;
    lent.overriddenPlayerCar = lentCar;
    Overview()->Show(&lent);
    EXPECT_EQ(TextOf(r->meCarNameText), FullName(lentCar));
    EXPECT_EQ(TextOf(r->raceOverviewPlayerTier->tierText), "T2");

    // A tap in this race leaves the next one needing its own first tap.
    ASSERT_TRUE(engine::EventSystem::Tap(r->skipButton->gameObject()));
    EXPECT_TRUE(Overview()->pressedOnce);
    Overview()->Show(GameFlowManager::currentRace.get());
    // If Show left the flag set, the first tap of the next race would count as the second and skip
    // at once.
    EXPECT_FALSE(Overview()->pressedOnce);
    EXPECT_FLOAT_EQ(r->skipText->anchoredPosition().y, Overview()->skipTextHide.y);
}

TEST_F(RaceOverviewTest, TheTutorialsFirstRaceHasNoVersusPanel)
{
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialRaceStarted;
    MenuManager::Instance->ShowRaceOverviewPanel(nullptr);
    run.RunUntil([] { return Refs() != nullptr; }, 2.0);
    ASSERT_NE(Refs(), nullptr) << "the layout is built all the same";
    // This means something only after the check above, since PanelUp is also false while the
    // references are missing.
    EXPECT_FALSE(PanelUp());
    // The step is static and would carry over into whichever test runs next in this process.
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
}
