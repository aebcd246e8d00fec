// The tutorial overlay and the tutorial's step operations inside the booted menu scene.
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "tests/game/flow/FlowRun.h"

namespace
{
// Drives the tutorial overlay and the step machine directly, without playing the tutorial through.
// SetUp boots to the main menu and waits until the menu's layout is there and the loading cover is
// gone, so that its buttons can serve as targets for the hand, the bubble and the spotlight. Each
// test then makes calls, lets a number of frames pass and reads the layout's state. That layout is
// built on first use, so a test must call the overlay and run some frames before it touches the
// reference script or the dim helpers.
class TutorialOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run.BootToMainMenu()) << FlowRun::Describe();
        overlay = TutorialManager::Instance->onboardingPopups;
        ASSERT_NE(overlay, nullptr);
        MenuMain* menu = MenuManager::Instance->mainMenu;
        // The menu's layout also arrives some frames after the boot, so both it and the panel are
        // awaited before the reference script is kept in main.
        ASSERT_TRUE(run.RunUntil(
            [menu] { return menu->referenceScript != nullptr && menu->IsPanelShowing(); }, 10.0));
        main = menu->referenceScript;
        // The loading cover fades away over the menus.
        ASSERT_TRUE(run.RunUntil(
            []
            {
                // Find returning null counts as gone too, so the wait ends whether the cover is
                // removed or merely switched off.
                return !engine::GameObject::Find("Canvas/UIHolder/LoadingScreen") ||
                       !engine::GameObject::Find("Canvas/UIHolder/LoadingScreen")->activeInHierarchy();
            },
            10.0));
    }
    void TearDown() override
    {
        // One of the tests stops the clock entirely; without this the next boot would start with
        // time standing still.
        engine::Time::SetTimeScale(1.0f);
        GameFlowManager::Reset();
    }

    void Frames(int _n)
    {
        // The condition never holds, so the run uses up its whole time budget, which is _n steps
        // long. The false result is expected and ignored.
        run.RunUntil([] { return false; }, _n * FlowRun::Step);
    }
    // Needs the layout and at least one fadeable; the first one stands for the whole dim.
    float DimAlpha() const { return overlay->referenceScript->backgroundFadeables.front()->color.a; }
    engine::Vector3 DimAt() const { return overlay->referenceScript->backgroundFade->position(); }
    static int OnboardingCount(const std::string& _value)
    {
        int count = 0;
        for (const auto& event : engine::AnalyticsService::Instance().Events("Onboarding"))
            for (const auto& p : event.parameters)
                if (p.name == "value" && std::holds_alternative<std::string>(p.value) &&
                    std::get<std::string>(p.value) == _value)
                    ++count;
        return count;
    }

    FlowRun run;
    MenuOnboarding* overlay = nullptr;
    MainMenuRefs* main = nullptr;
};
} // namespace

TEST_F(TutorialOverlayTest, CallsBeforeTheLayoutArrivesAllTakeEffectOnOneLayout)
{
    ASSERT_EQ(overlay->referenceScript, nullptr) << "built on first use";
    // The three requests are made in one go while no layout exists. Each must be kept until the
    // layout arrives, and none may start a second load.
    overlay->ShowTapHand(main->raceButton, engine::Vector2{10.0f, -5.0f});
    overlay->DisplayOnboardingSmall("Hello", main->raceButton->transform()->position(),
                                    MenuOnboarding::PopupPosition::Below, true, nullptr, true);
    overlay->ShowCircle(main->carsButton, false, true);
    Frames(30);
    ASSERT_NE(overlay->referenceScript, nullptr);
    // The search includes inactive objects, so a hidden duplicate layout would be counted as well.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<OnboardingRefs>(true).size(), 1u);
    EXPECT_EQ(engine::AssetLoader::ReadCount("Prefabs/Menus/Onboarding.prefab.json"), 1);
    OnboardingRefs& refs = *overlay->referenceScript;
    EXPECT_TRUE(refs.tapHand->gameObject()->activeInHierarchy());
    const engine::Vector3 race = main->raceButton->transform()->position();
    EXPECT_FLOAT_EQ(refs.tapHand->position().x, race.x + 10.0f);
    EXPECT_FLOAT_EQ(refs.tapHand->position().y, race.y - 5.0f);
    ASSERT_TRUE(refs.leftSmallPopup.smallPanelRect->gameObject()->activeInHierarchy());
    // The bubble hangs below its target, so the arrow on its upper side is the one that points at
    // the button.
    EXPECT_TRUE(refs.leftSmallPopup.upArrow->activeSelf());
    EXPECT_FALSE(refs.leftSmallPopup.downArrow->activeSelf());
    // The gap is a quarter of the screen height, with y growing upwards: on a screen 1080 high the
    // bubble sits 270 lower than the button.
    EXPECT_FLOAT_EQ(refs.leftSmallPopup.smallPanelRect->position().y,
                    race.y - static_cast<float>(engine::Screen::height()) * 0.25f);
    EXPECT_FLOAT_EQ(refs.leftSmallPopup.tjFaceImage->color.a, 1.0f) << "the quick show has filled in";
    EXPECT_FLOAT_EQ(DimAlpha(), 0.8f);
    EXPECT_FALSE(refs.continueButtonBG->gameObject()->activeSelf()) << "no continue action: taps pass";

    // Show and hide fall in the same frame. The hand appears only on a later frame, so the hide
    // must also cancel the show that is still pending.
    overlay->ShowTapHand(main->carsButton, engine::Vector2{});
    overlay->HideTapHand();
    Frames(3);
    EXPECT_FALSE(refs.tapHand->gameObject()->activeSelf()) << "a hide before the hand's frame wins";
}

TEST_F(TutorialOverlayTest, TheSpotlightSlidesToANewObjectAndItsHoleLetsTapsThroughOnlyThere)
{
    // The first flag makes the spotlight slide from where it is, the second makes it appear at
    // once. With both off it is placed on the button and fades in.
    overlay->ShowCircle(main->raceButton, false, false);
    Frames(80);
    ASSERT_NE(overlay->referenceScript, nullptr);
    EXPECT_FLOAT_EQ(DimAlpha(), 0.8f) << "faded in over a second";
    const engine::Vector3 from = main->raceButton->transform()->position();
    const engine::Vector3 to = main->carsButton->transform()->position();
    // More than 10 units between the buttons (10 squared is 100) leaves room for a halfway point
    // that is over 1 unit from both ends.
    ASSERT_GT((to - from).sqrMagnitude(), 100.0f);

    overlay->ShowCircle(main->carsButton, true, false);
    // Fifteen frames must end inside the slide and the twenty after them must finish it, so
    // changing the slide's duration means changing these counts too.
    Frames(15);
    const engine::Vector3 halfway = DimAt();
    EXPECT_GT((halfway - from).sqrMagnitude(), 1.0f);
    EXPECT_GT((halfway - to).sqrMagnitude(), 1.0f) << "moving, not jumped";
    EXPECT_FLOAT_EQ(DimAlpha(), 0.8f) << "no second fade";
    Frames(20);
    EXPECT_FLOAT_EQ(DimAt().x, to.x);
    EXPECT_FLOAT_EQ(DimAt().y, to.y);
    EXPECT_FLOAT_EQ(overlay->referenceScript->backgroundFade->localScale().x, 2.0f);

    // A tap on the highlighted button goes through; one on another button is held by the dim.
    int cars = 0, race = 0;
    // The listeners hold references to these locals, so neither button may be clicked after the
    // test body ends.
    main->carsButton->onClick.Add([&cars] { ++cars; });
    main->raceButton->onClick.Add([&race] { ++race; });
    std::string why;
    EXPECT_FALSE(engine::EventSystem::Tap(main->raceButton->gameObject(), &why));
    // The refusal has to name the dim itself; a tap refused for some other reason would not prove
    // that the dim blocks it.
    EXPECT_NE(why.find("backgroundFade"), std::string::npos) << why;
    // Cleared so that a failure message further down shows the second tap's reason and not the
    // first one's.
    why.clear();
    engine::EventSystem::Tap(main->carsButton->gameObject(), &why);
    EXPECT_EQ(race, 0) << "the dim covers the race button";
    EXPECT_GE(cars, 1) << why;

    overlay->HideCircle(false);
    Frames(70);
    EXPECT_FALSE(overlay->referenceScript->backgroundFade->gameObject()->activeSelf());
}

TEST_F(TutorialOverlayTest, DimsWhileTheRaceStandsStill)
{
    // Showing the hand is only a way to get the layout built while time still runs. The spotlight
    // below is read without a frame in between, so the layout must already exist.
    overlay->ShowTapHand(main->raceButton, engine::Vector2{});
    Frames(5);
    ASSERT_NE(overlay->referenceScript, nullptr);
    engine::Time::SetTimeScale(0.0f);
    overlay->ShowCircle(main->raceButton, false, true);
    EXPECT_FLOAT_EQ(DimAlpha(), 0.8f) << "an instant spotlight is full at once";
    // The spotlight is dropped at once, so the full fade does not start from its 0.8. The full
    // fade ends at 0.6 and swaps the image with the hole for the one without.
    overlay->HideCircle(true);
    overlay->ShowFullFade();
    Frames(10);
    EXPECT_GT(DimAlpha(), 0.0f) << "the frame-counted fade moves without game time";
    Frames(15);
    EXPECT_FLOAT_EQ(DimAlpha(), 0.6f);
    EXPECT_TRUE(overlay->referenceScript->noCutoutGO->activeSelf());
    EXPECT_FALSE(overlay->referenceScript->cutoutGO->activeSelf());
}

TEST_F(TutorialOverlayTest, TheLargePanelSlidesInPointsAtContinueAndRunsItsActionOnceItHasGone)
{
    int continued = 0;
    overlay->DisplayOnboardingLarge("GREAT JOB!", "You did it!", [&continued] { ++continued; });
    // Three seconds cover the slide as well as the two-second delay before the hand appears.
    run.RunUntil([] { return false; }, 3.0);
    OnboardingRefs& refs = *overlay->referenceScript;
    EXPECT_FLOAT_EQ(refs.largePanelRect->anchoredPosition().y, overlay->largePanelShow.y);
    // The hidden position lies 2000 units below the shown one, so the panel comes in from
    // underneath.
    EXPECT_FLOAT_EQ(overlay->largePanelHide.y, overlay->largePanelShow.y - 2000.0f);
    EXPECT_TRUE(refs.fullFade->activeSelf());
    EXPECT_TRUE(refs.tapHand->gameObject()->activeInHierarchy()) << "the hand points at continue after 2 s";
    EXPECT_EQ(refs.largePanelTitleText->text(), "GREAT JOB!");

    std::string why;
    ASSERT_TRUE(engine::EventSystem::Tap(refs.continueButton->gameObject(), &why)) << why;
    // A second, impatient tap while the panel is leaving. Its result does not matter, but the
    // action must still run only once.
    engine::EventSystem::Tap(refs.continueButton->gameObject(), &why);
    run.RunUntil([] { return false; }, 1.5);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(refs.largePanelRect->gameObject()->activeSelf());
    EXPECT_FALSE(refs.fullFade->activeSelf());
    EXPECT_FALSE(refs.tapHand->gameObject()->activeSelf());
    EXPECT_FALSE(refs.menuObject->activeSelf()) << "nothing else up: the overlay turns off";
}

TEST_F(TutorialOverlayTest, AStepReportAdvancesOnceAndTwoAdvancesInOneFrameActOnTheFinalStep)
{
    TutorialManager& tutorial = *TutorialManager::Instance;
    // The step is set directly, which skips the actions of entering it. A report counts only when
    // it names the current step, so FirstTap is refused here and nothing moves.
    TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
    EXPECT_FALSE(tutorial.CheckAndProgress(TutorialStep::FirstTap));
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::FirstStart);

    TutorialManager::CurrentTutorialStep = TutorialStep::GoalsViewed;
    EXPECT_TRUE(tutorial.CheckAndProgress(TutorialStep::GoalsViewed));
    // The first report already moved the step on, so repeating it no longer matches. This is what
    // keeps a doubled event from skipping a step.
    EXPECT_FALSE(tutorial.CheckAndProgress(TutorialStep::GoalsViewed));
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::TutorialComplete);
    // Even a report that matches is refused on the last step, as there is nothing to advance to.
    EXPECT_FALSE(tutorial.CheckAndProgress(TutorialStep::TutorialComplete));
    tutorial.ProgressTutorial();
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::TutorialComplete) << "the last step stays";
    Frames(2);
    EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", ""), "TutorialComplete");

    // The rematch finished without nitro: skip 23, enter 24; only 24's actions run.
    TutorialManager::CurrentTutorialStep = TutorialStep::CrewRaceButtonClickedTwo;
    tutorial.SkipStep();
    tutorial.ProgressTutorial();
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::ThirdRaceWon);
    EXPECT_EQ(OnboardingCount("RematchComplete"), 0) << "actions wait a frame";
    Frames(2);
    EXPECT_EQ(OnboardingCount("RematchComplete"), 1);
    EXPECT_EQ(OnboardingCount("BoostGuide"), 0);
    // The stored name is not the live step: with ThirdRaceWon current, the save holds
    // CongratulationsTextProgressed.
    EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", ""), "CongratulationsTextProgressed");

    tutorial.ResetTutorial();
    EXPECT_EQ(TutorialManager::CurrentTutorialStep, TutorialStep::FirstStart);
    // No frames pass before this check, so the reset must write the store itself and not leave it
    // to the delayed step actions.
    EXPECT_EQ(engine::PreferenceStore::GetString("CurrentTutorialStep", ""), "FirstStart");
    // The step is static, so the FirstStart left by the reset would otherwise still stand when
    // TearDown runs.
    TutorialManager::CurrentTutorialStep = TutorialStep::TutorialComplete;
}
