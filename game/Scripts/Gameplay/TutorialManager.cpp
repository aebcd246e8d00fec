/*
 * Drives the first-time tutorial as a sequence of numbered steps held in one static variable.
 * TutorialStepInitialise loads the saved step, and TutorialInitialise must follow it, rewinding to
 * a point the game can resume from and starting either the first race or the menus. From then on
 * ProgressTutorial moves to the next step, and a frame later RunStepActions points a hand, circle
 * or speech bubble at the matching button. Only some steps write themselves to the save, and these
 * act as checkpoints. The car reveal is a separate pair of coroutines that the player can cut
 * short.
 */
#include "game/Scripts/Gameplay/TutorialManager.h"

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/PluginInterface/Firebase/QMFirebaseAnalytics.h"
#include "game/PluginInterface/Firebase/QMFirebaseManager.h"
#include "game/PluginInterface/QMRemoteConfigData.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Helpers/InternalLogging.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuComponents/TopInfoBar.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseCars.h"
#include "game/Scripts/NMenu/MenuScripts/MenuCarPurchaseUpgrades.h"
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRace.h"
#include "game/Scripts/NMenu/MenuScripts/MenuRaceSelect.h"
#include "game/Scripts/NMenu/MenuScripts/RaceEventButton.h"
#include "game/Scripts/NMenu/MenuScripts/RaceListPanel.h"
#include "game/Scripts/NMenu/ReferenceScripts/CarPurchaseMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/InGameRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/OnboardingRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/RaceSelectRefs.h"
#include "game/Scripts/NMenu/ReferenceScripts/TopInfoBarRefs.h"
#include "game/Scripts/Races/RegulationRaceEvent.h"
#include "game/Scripts/Races/TrackLoader.h"
#include "game/Scripts/Races/TrackType.h"

namespace
{
const engine::ComponentRegistration<TutorialManager> registration("TutorialManager");

// The comma expression exists for its side effect: the hook is added during static initialisation
// and the variable itself is never read. The hook puts the statics back, so a reset does not leave
// Instance pointing at an old manager.
[[maybe_unused]] const bool registeredReset = (engine::Engine::AddResetHook(
                                                   []
                                                   {
                                                       TutorialManager::Instance = nullptr;
                                                       TutorialManager::CurrentTutorialStep =
                                                           TutorialStep::FirstStart;
                                                   }),
                                               true);

int StepNumber(TutorialStep _step)
{
    return static_cast<int>(_step);
}

// Adding 1 works only while the enum's values are consecutive. The last step maps to itself, so
// the cast cannot run past the end.
TutorialStep Next(TutorialStep _step)
{
    if (_step == TutorialStep::TutorialComplete)
        return _step;
    return static_cast<TutorialStep>(StepNumber(_step) + 1);
}

// The onboarding milestones share one event name and differ only in the value, so a new milestone
// needs just a new string.
void LogOnboarding(const char* _value)
{
    QMFirebaseManager::Analytics().LogEvent("Onboarding", "value", _value);
}
} // namespace

TutorialManager* TutorialManager::Instance = nullptr;
TutorialStep TutorialManager::CurrentTutorialStep = TutorialStep::FirstStart;
// Set once the end of the car reveal has begun, because the animation, a cancel and a resumed game
// can each start it. Being static, it outlives the manager and is cleared only by ResetRunState.
bool TutorialManager::carRevealFinishStarted = false;

[[maybe_unused]] static const bool registeredRevealReset =
    (engine::Engine::AddResetHook([] { TutorialManager::ResetRunState(); }), true);

void TutorialManager::ResetRunState()
{
    carRevealFinishStarted = false;
}

TutorialStep TutorialManager::TutorialStepInitialise()
{
    // Only memory is filled here; no step action runs and no menu opens until TutorialInitialise
    // or a later progress call.
    Instance = this;
    CurrentTutorialStep = SaveData::CurrentTutorialStep();
    return CurrentTutorialStep;
}

// ---- Step operations

bool TutorialManager::CheckAndProgress(TutorialStep _stepToCheck)
{
    // Callers can report an event without knowing where the tutorial stands: it counts only if its
    // step is the current one. The final step gives false even when asked for by name, as nothing
    // follows it.
    if (CurrentTutorialStep != _stepToCheck || CurrentTutorialStep == TutorialStep::TutorialComplete)
        return false;
    ProgressTutorial();
    return true;
}

void TutorialManager::ProgressTutorial()
{
    if (CurrentTutorialStep == TutorialStep::TutorialComplete)
        return;
    // The step changes at once but its actions wait a frame, so code that runs straight after this
    // call already sees the new step while the overlay still shows the old one.
    CurrentTutorialStep = Next(CurrentTutorialStep);
    UpdateTutorial();
}

void TutorialManager::SkipStep()
{
    // Moves on without UpdateTutorial, so the step reached shows nothing by itself. Its actions
    // run only if something calls UpdateTutorial later.
    CurrentTutorialStep = Next(CurrentTutorialStep);
}

void TutorialManager::UpdateTutorial()
{
    StartCoroutine(IUpdateTutorial());
}

void TutorialManager::ResetTutorial()
{
    // Memory and save are both set back; changing just one would leave the running game and the
    // next launch at different steps.
    CurrentTutorialStep = TutorialStep::FirstStart;
    SaveStep(TutorialStep::FirstStart);
}

void TutorialManager::SaveStep(TutorialStep _step)
{
    SaveData::SetCurrentTutorialStep(_step);
}

engine::Coroutine TutorialManager::IUpdateTutorial()
{
    // The step is read after the wait, so the actions are those of the step current on the next
    // frame, not of the one current when the coroutine was started.
    co_await engine::NextFrame{};
    RunStepActions(CurrentTutorialStep);
}

// ---- Step actions

namespace
{
MenuManager* Menus()
{
    return MenuManager::Instance;
}

MainMenuRefs* MainRefs()
{
    // Null when any link in the chain is absent, which callers treat as "menu not ready";
    // TutorialCarPurchaseFinish polls this for that purpose.
    MenuManager* menus = Menus();
    return menus && menus->mainMenu ? menus->mainMenu->referenceScript : nullptr;
}

RaceSelectRefs* RaceSelectLayout()
{
    MenuManager* menus = Menus();
    return menus && menus->raceSelect ? menus->raceSelect->referenceScript : nullptr;
}

// A tile of the tier-1 map.
engine::GameObject* Tier1Tile(RaceEventButton* MenuRaceSelect::TierMap::*_tile)
{
    RaceSelectRefs* refs = RaceSelectLayout();
    // front() on an empty list is undefined, so the list is tested before the first map is taken.
    if (!refs || refs->tierMaps.empty())
        return nullptr;
    // The argument is a pointer to a member of TierMap, so one helper serves the regulation, crew
    // and ladder tiles.
    RaceEventButton* tile = refs->tierMaps.front().*_tile;
    return tile ? tile->gameObject() : nullptr;
}

engine::GameObject* RaceListButton()
{
    RaceSelectRefs* refs = RaceSelectLayout();
    RaceListPanel* list = refs ? refs->raceListPanel : nullptr;
    return list && list->raceButton ? list->raceButton->gameObject() : nullptr;
}

template <class T> engine::GameObject* ObjectOf(T* _component)
{
    return _component ? _component->gameObject() : nullptr;
}

engine::Vector3 PositionOf(engine::GameObject* _object)
{
    // A missing object gives the origin, so a caller that needs a real position has to test the
    // object first, as the bubble helper does.
    return _object ? _object->transform()->position() : engine::Vector3{};
}

// Callers divide whole pixels before the conversion, so fractions are dropped: width 1920 / 40
// gives 48, and height 1000 / 30 gives 33.
engine::Vector2 Offset(int _x, int _y)
{
    return engine::Vector2{static_cast<float>(_x), static_cast<float>(_y)};
}
} // namespace

void TutorialManager::RunStepActions(TutorialStep _step)
{
    // The helpers below copy this pointer, and each one tests it, so the cases can call them
    // without checking for an overlay.
    MenuOnboarding* overlay = onboardingPopups;
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    using Position = MenuOnboarding::PopupPosition;

    // Each action is skipped, with a log line, when its target is missing, so a broken layout never
    // stops the tutorial.
    auto hand = [overlay](engine::GameObject* _target, engine::Vector2 _offset)
    {
        if (overlay && _target)
            overlay->ShowTapHand(_target, _offset);
        else
            engine::Debug::LogWarning("TutorialManager: no target for the hand");
    };
    auto circle = [overlay](engine::GameObject* _target)
    {
        if (overlay && _target)
            overlay->ShowCircle(_target, false, false);
    };
    auto bubble = [overlay](const std::string& _text, engine::GameObject* _target, engine::Vector3 _shift,
                            Position _position, bool _isLeft, std::function<void()> _onContinue)
    {
        // The shift is added to the target's position, so the bubble is placed from wherever the
        // layout has put the button. Passing nullptr as the callback gives an empty function.
        if (overlay && _target)
            overlay->DisplayOnboardingSmall(_text, PositionOf(_target) + _shift, _position, _isLeft,
                                            std::move(_onContinue), false);
        else
            engine::Debug::LogWarning("TutorialManager: no target for the speech bubble");
    };
    auto hideHand = [overlay]
    {
        if (overlay && overlay->referenceScript)
            overlay->HideTapHand();
    };
    auto hideCircle = [overlay]
    {
        if (overlay)
            overlay->HideCircle(false);
    };
    auto hideBubble = [overlay](bool _hideMenu)
    {
        if (overlay && overlay->referenceScript)
            overlay->HideOnboardingSmall(_hideMenu, true);
    };
    // For a height of 1080 this is a y shift of -36, again from whole-number division before the
    // cast.
    const engine::Vector3 raised{0.0f, static_cast<float>(-height / 30), 0.0f};
    MainMenuRefs* main = MainRefs();

    switch (_step)
    {
    case TutorialStep::FirstStart:
        QMFirebaseManager::Analytics().LogEvent("TutorialStarted", "action", "Started");
        LogOnboarding("OnboardingStart");
        InternalLogging::SubmitData("OnboardingStart", "");
        // This step needs nothing from the player, so it moves straight on; the next step's
        // actions follow one frame later.
        ProgressTutorial();
        break;
    case TutorialStep::FirstTap:
    {
        // Brings time back to normal speed before the pedal is shown and explained.
        engine::Time::SetTimeScale(1.0f);
        MenuRace* race = Menus() ? Menus()->raceMenu : nullptr;
        if (race)
            race->PlayShowAnim();
        // The pedal belongs to the race menu rather than the main menu, so it is looked up through
        // its own chain; any gap leaves it null and the helpers skip it.
        engine::GameObject* pedal =
            race && race->referenceScript ? ObjectOf(race->referenceScript->acceleratorPedalButton) : nullptr;
        bubble("Tap the PEDAL.\nMove the NEEDLE to the <color=#66ff00>GREEN ZONE</color>", pedal, {},
               Position::Above, false, nullptr);
        hand(pedal, Offset(width / 40, -height / 30));
        LogOnboarding("SpeechDismiss1");
        break;
    }
    case TutorialStep::GotIntoGreen:
        hideBubble(false);
        break;
    case TutorialStep::TutorialRaceStarted:
        hideHand();
        hideCircle();
        LogOnboarding("PerfectStart");
        break;
    case TutorialStep::TutorialRaceDone:
        // The coins are added to the balance, not set. TutorialInitialise can resume at this step
        // but only assigns it, without running these actions, so that path does not add the coins
        // again.
        SaveData::SetCoins(SaveData::Coins() + 51500);
        SaveStep(TutorialStep::TutorialRaceDone);
        LogOnboarding("IntroRaceComplete");
        break;
    case TutorialStep::OwnCarTextProgressed:
    {
        engine::GameObject* cars = main ? ObjectOf(main->carsButton) : nullptr;
        hand(cars, Offset(width / 15, 0));
        circle(cars);
        bubble("You're going to need a car to race with us. Here's 53,500 cash", cars, raised,
               Position::Above, true, nullptr);
        LogOnboarding("SpeechDismiss2");
        break;
    }
    case TutorialStep::CarsMenuOpened:
    {
        MenuManager* menus = Menus();
        CarPurchaseMenuRefs* refs =
            menus && menus->carPurchaseMenu ? menus->carPurchaseMenu->referenceScript : nullptr;
        engine::GameObject* target = nullptr;
        if (refs && refs->tier1Button)
        {
            // The overlay points at the button's first child if it has one, otherwise at the
            // button itself; GetChild(0) needs the emptiness test before it.
            engine::Transform* button = refs->tier1Button->transform();
            target = button->children().empty() ? button->gameObject() : button->GetChild(0)->gameObject();
        }
        bubble("You have enough for a Tier 1 car.", target, raised, Position::Above, true, nullptr);
        hand(target, Offset(0, -height / 30));
        circle(target);
        break;
    }
    case TutorialStep::FreeTextProgressed:
        hideHand();
        hideCircle();
        hideBubble(true);
        LogOnboarding("SpeechDismiss3");
        break;
    case TutorialStep::FirstCarBought:
        LogOnboarding("PurchasedFirstCar");
        // The handle is kept so that CarPurchaseAnimCancelled can stop the animation halfway.
        carPurchaseAnim = StartCoroutine(CarPurchaseAnim());
        break;
    case TutorialStep::RacesSelected:
    {
        engine::GameObject* tile = Tier1Tile(&MenuRaceSelect::TierMap::regulationRaceButton);
        bubble("Try a REGULATION RACE. You'll get <color=#66ff00>CASH</color> and <color=#66ff00>REP!", tile,
               {}, Position::Right, true, nullptr);
        hand(tile, Offset(width / 20, 0));
        circle(tile);
        break;
    }
    case TutorialStep::RegulationSelected:
    case TutorialStep::CrewSelected:
    case TutorialStep::LadderSelected:
        // The three event types share the same race list, so the pointer moves from the map tile
        // to that list's button whichever one was opened.
        hideBubble(false);
        hand(RaceListButton(), Offset(width / 15, -height / 40));
        hideCircle();
        break;
    case TutorialStep::RaceButtonClicked:
        hideHand();
        hideCircle();
        LogOnboarding("RegulationRacePressed");
        break;
    case TutorialStep::FirstRaceWon:
    {
        // A checkpoint, saved before the pointer is shown, so the win is kept even if the main
        // menu layout is missing and the hand is skipped.
        SaveStep(TutorialStep::FirstRaceWon);
        engine::GameObject* race = main ? ObjectOf(main->raceButton) : nullptr;
        hand(race, Offset(width / 20, 0));
        circle(race);
        break;
    }
    case TutorialStep::RacesSelectedTwo:
    {
        engine::GameObject* tile = Tier1Tile(&MenuRaceSelect::TierMap::crewRaceButton);
        bubble("The local crew has heard about you. If you beat them you'll earn their respect.", tile, {},
               Position::Below, false, nullptr);
        hand(tile, Offset(width / 20, 0));
        circle(tile);
        break;
    }
    case TutorialStep::CrewRaceButtonClicked:
        LogOnboarding("CrewRacePressed");
        hideHand();
        hideCircle();
        break;
    case TutorialStep::SecondRaceLost:
    {
        SaveStep(TutorialStep::SecondRaceLost);
        engine::GameObject* upgrade = main ? ObjectOf(main->upgradeButton) : nullptr;
        bubble("<color=#ffba00>UPGRADE</color> your car to go faster. Let's start with "
               "<color=#66ff00>NITRO!</color>",
               upgrade, {}, Position::Above, true, nullptr);
        hand(upgrade, Offset(width / 20, -height / 20));
        circle(upgrade);
        break;
    }
    case TutorialStep::UpgradesClicked:
        // Only the small panel is switched off here; unlike hideBubble, this does not go through
        // the overlay's own hide call, and the hand and circle are left as they are.
        if (overlay && overlay->referenceScript)
            if (engine::RectTransform* panel = overlay->referenceScript->leftSmallPopup.smallPanelRect)
                panel->gameObject()->SetActive(false);
        break;
    case TutorialStep::FirstUpgradeDone:
    {
        SaveStep(TutorialStep::FirstUpgradeDone);
        hideHand();
        TopInfoBar* bar = Menus() ? Menus()->topInfoBar : nullptr;
        engine::GameObject* area = bar && bar->referenceScript ? bar->referenceScript->carInfoArea : nullptr;
        // The upgrades screen hides the bar; the hint is about the bar's car info, so the bar shows.
        if (bar)
        {
            bar->Show(TopInfoBar::HeaderBarStyle::All, false);
            bar->ToggleCarInfo(true);
        }
        bubble("Upgrades increase a vehicle's Tier Rating.", area, {}, Position::Below, false,
               [self = engine::Handle<TutorialManager>(this)]
               {
                   // The callback may fire after this manager is gone, so it holds a handle rather
                   // than a raw pointer and does nothing once the handle gives null.
                   if (TutorialManager* tutorial = self.Get())
                       tutorial->ProgressTutorial();
               });
        circle(area);
        // The rating animation belongs to the bar, but the coroutine is started on this manager.
        if (bar)
            StartCoroutine(bar->TickUpTierRating());
        LogOnboarding("NitroPurchased");
        break;
    }
    case TutorialStep::UpgradesTextDismissed:
    {
        MenuManager* menus = Menus();
        if (overlay && overlay->referenceScript && menus && menus->carPurchaseUpgradesMenu &&
            menus->carPurchaseUpgradesMenu->IsPanelShowing())
        {
            menus->ClearToMainMenu();
            // The references are fetched again after the menu change, so the race button below
            // comes from the current main menu even if main was null before.
            main = MainRefs();
        }
        engine::GameObject* race = main ? ObjectOf(main->raceButton) : nullptr;
        bubble("Let's race against Angie again. Be sure to use <color=#ffba00>NITRO</color>!", race, {},
               Position::Above, false, nullptr);
        hand(race, Offset(width / 20, 0));
        circle(race);
        break;
    }
    case TutorialStep::RacesSelectedThree:
    {
        hideBubble(false);
        // The rematch uses the same crew tile as the first crew race, this time without a speech
        // bubble.
        engine::GameObject* tile = Tier1Tile(&MenuRaceSelect::TierMap::crewRaceButton);
        hand(tile, Offset(width / 20, 0));
        circle(tile);
        break;
    }
    case TutorialStep::CrewSelectedTwo:
        hand(RaceListButton(), Offset(width / 15, -height / 40));
        hideCircle();
        break;
    case TutorialStep::CrewRaceButtonClickedTwo:
        hideHand();
        hideCircle();
        LogOnboarding("RematchStarted");
        break;
    case TutorialStep::NitroUsed:
        hideBubble(true);
        hideHand();
        // Time returns to normal speed once nitro has been used, so the rest of the race does not
        // run at a changed scale.
        engine::Time::SetTimeScale(1.0f);
        LogOnboarding("BoostGuide");
        break;
    case TutorialStep::ThirdRaceWon:
        // The resume rewinds here, but the saved name is the next step's.
        SaveStep(TutorialStep::CongratulationsTextProgressed);
        LogOnboarding("RematchComplete");
        break;
    case TutorialStep::CongratulationsTextProgressed:
    {
        engine::GameObject* race = main ? ObjectOf(main->raceButton) : nullptr;
        hand(race, Offset(width / 20, 0));
        circle(race);
        LogOnboarding("SpeechDismiss5");
        break;
    }
    case TutorialStep::RacesSelectedFour:
    {
        engine::GameObject* tile = Tier1Tile(&MenuRaceSelect::TierMap::ladderRaceButton);
        bubble("The more ladder races you win, the higher the prize money. Can you beat them all?", tile, {},
               Position::Below, false, nullptr);
        hand(tile, Offset(width / 20, 0));
        circle(tile);
        break;
    }
    case TutorialStep::LadderRaceButtonClicked:
        hideHand();
        hideCircle();
        LogOnboarding("LadderRacePressed");
        break;
    case TutorialStep::GoalsTextDismissed:
    {
        SaveStep(TutorialStep::GoalsTextDismissed);
        engine::GameObject* goals = main ? ObjectOf(main->goalsButton) : nullptr;
        // The goals button is activated before the hand and circle point at it, so they never mark
        // a hidden button.
        if (goals)
            goals->SetActive(true);
        hand(goals, Offset(width / 30, 0));
        circle(goals);
        if (NotificationsManager* badges = NotificationsManager::Instance)
            badges->UpdateNotifications(NotificationsManager::NotificationType::All);
        LogOnboarding("SpeechDismiss6");
        break;
    }
    case TutorialStep::GoalsViewed:
        hideHand();
        hideCircle();
        LogOnboarding("ShowMissions");
        break;
    case TutorialStep::TutorialComplete:
        // Saving the final step keeps the tutorial from resuming at an earlier checkpoint on the
        // next launch.
        SaveStep(TutorialStep::TutorialComplete);
        break;
    }
}

// ---- Car reveal

engine::Coroutine TutorialManager::CarPurchaseAnim()
{
    MenuManager* menus = Menus();
    if (menus)
        menus->ShowLoadingMenu(nullptr);
    // The main menu is loaded before the garage scene is unloaded, so there is a scene to show
    // when the garage goes.
    co_await GameFlowManager::LoadMainMenuScene();
    engine::SceneManager::UnloadSceneAsync(
        engine::SceneManager::SceneNameOfBuildIndex(static_cast<int>(BuildScenes::CarGarageEnvironment)));
    // Saved only after the load has finished, so a game closed during loading keeps the earlier
    // checkpoint.
    SaveStep(TutorialStep::FirstCarBought);
    // The instance is read again because the pointer taken before the scene load may no longer be
    // the current manager.
    menus = Menus();
    if (menus)
    {
        menus->ClearToMainMenu();
        if (menus->topInfoBar)
            menus->topInfoBar->Hide();
    }
    MenuMain* main = menus ? menus->mainMenu : nullptr;
    // The navigation stays hidden while the car is shown; TutorialCarPurchaseFinish brings it
    // back, so each way out of the reveal has to go through that coroutine.
    if (main)
        main->ToggleBottomNav(false);
    if (onboardingPopups)
        onboardingPopups->ToggleSkipButton(true);
    if (main)
        main->StartIdleAnim();
    // The car is on show for this wait. CarPurchaseAnimCancelled can stop the coroutine here and
    // start the finish itself.
    co_await TempData::waitTenSeconds;
    if (main)
        main->StopIdle();
    StartCoroutine(TutorialCarPurchaseFinish());
}

engine::Coroutine TutorialManager::TutorialCarPurchaseFinish()
{
    if (carRevealFinishStarted)
        co_return;
    // Set before the first wait, so a second start in the same frame already finds it true and
    // leaves at once.
    carRevealFinishStarted = true;
    co_await engine::NextFrame{};
    LogOnboarding("CarReveal");
    // On a resumed game the menus open a frame after start-up, so the layout may not exist yet.
    // The loop checks once a frame until it does, since the pointer below needs the race button.
    while (!MainRefs())
        co_await engine::NextFrame{};
    MenuManager* menus = Menus();
    if (menus && menus->topInfoBar)
        menus->topInfoBar->Show(TopInfoBar::HeaderBarStyle::All, true);
    if (menus && menus->mainMenu)
        menus->mainMenu->ToggleBottomNav(true);
    if (onboardingPopups && onboardingPopups->referenceScript)
        if (engine::GameObject* skip = onboardingPopups->referenceScript->skipButton)
            skip->SetActive(false);
    MainMenuRefs* main = MainRefs();
    engine::GameObject* race = main ? ObjectOf(main->raceButton) : nullptr;
    if (onboardingPopups && race)
    {
        onboardingPopups->ShowTapHand(race, Offset(engine::Screen::width() / 20, 0));
        onboardingPopups->ShowCircle(race, false, false);
    }
}

void TutorialManager::CarPurchaseAnimCancelled()
{
    // A cancel counts only during the reveal's own step; at any other step the request is ignored.
    if (CurrentTutorialStep != TutorialStep::FirstCarBought)
        return;
    // The animation is stopped first, so its later lines cannot act on the menu while the finish
    // is setting it up.
    if (carPurchaseAnim.IsRunning())
        StopCoroutine(carPurchaseAnim);
    StartCoroutine(TutorialCarPurchaseFinish());
}

// ---- Start-up

void TutorialManager::TutorialInitialise()
{
    const int step = StepNumber(CurrentTutorialStep);
    // A number outside the enum is left as it is, and neither the race nor the menus are started
    // from here.
    if (step < 0 || step > StepNumber(TutorialStep::TutorialComplete))
        return;
    // Up to step 3 there is no checkpoint to return to, so the first race is played from the
    // beginning.
    if (step <= 3)
    {
        CurrentTutorialStep = TutorialStep::FirstStart;
        StartTutorialRace();
        return;
    }
    // Steps between checkpoints rely on open menus and bubbles that a restart does not restore, so
    // each range rewinds to a step that can stand alone. Step 9 resumes at FirstCarBought, 17 at
    // SecondRaceLost and 18 at UpgradesTextDismissed. The bounds are raw enum numbers, so adding
    // or moving a step means adjusting them.
    if (step <= 7)
        CurrentTutorialStep = TutorialStep::TutorialRaceDone;
    else if (step <= 11)
        CurrentTutorialStep = TutorialStep::FirstCarBought;
    else if (step <= 15)
        CurrentTutorialStep = TutorialStep::FirstRaceWon;
    else if (step <= 17)
        CurrentTutorialStep = TutorialStep::SecondRaceLost;
    else if (step <= 23)
        CurrentTutorialStep = TutorialStep::UpgradesTextDismissed;
    else if (step <= 28)
        CurrentTutorialStep = TutorialStep::ThirdRaceWon;
    else
        CurrentTutorialStep = TutorialStep::TutorialComplete;
    StartCoroutine(OpenMenus());
    // The idle shot is not replayed after a restart; going straight to its finish restores the
    // navigation and the pointer to the race button.
    if (CurrentTutorialStep == TutorialStep::FirstCarBought)
        StartCoroutine(TutorialCarPurchaseFinish());
}

engine::Coroutine TutorialManager::OpenMenus()
{
    co_await engine::NextFrame{};
    GameFlowManager::GameOpen(false);
}

void TutorialManager::StartTutorialRace()
{
    CarsManager* cars = CarsManager::Instance;
    // The list has to hold a car before its size is passed on, as no index is valid for an empty
    // one.
    if (tutorialRacePlayerCars.empty() || !cars)
    {
        engine::Debug::LogError("TutorialManager: no car to lend for the first race");
        return;
    }
    // The index is used without a further check, so it must lie between 0 and the size minus 1.
    const int index = QMRemoteConfigData::TutorialCarIndex(static_cast<int>(tutorialRacePlayerCars.size()));
    // Only the current car is replaced; nothing here writes a purchase to the save, so the car is
    // on loan for this race.
    cars->playerCurrentCar = tutorialRacePlayerCars[static_cast<std::size_t>(index)];
    if (!tutorialRace || tutorialRace->difficulties.empty())
    {
        engine::Debug::LogError("TutorialManager: the first race's event has no race to set up");
        return;
    }
    // The event's first difficulty builds the race, with 0 as its last argument, and the result
    // becomes the current race that RaceResult later reads.
    GameFlowManager::currentRace = tutorialRace->difficulties.front().SetUpRace(
        TrackLoader::GetTrackScene(TrackType::Track1Night), tutorialRace, 0);
    // The flow starts only with a race in place; without one the method ends before the scene
    // changes.
    if (!GameFlowManager::currentRace)
        return;
    GameFlowManager::StartTutorialRace();
}

void TutorialManager::Reflect(engine::Fields& _fields)
{
    // These strings are the names by which the fields are reflected, separate from the C++ names,
    // so data that refers to them depends on the strings staying the same.
    _fields.Field("onboardingPopups", onboardingPopups);
    _fields.Field("tutorialRace", tutorialRace);
    _fields.Field("tutorialRacePlayerCars", tutorialRacePlayerCars);
}

void TutorialManager::OnDestroy()
{
    // If a newer manager has already taken over Instance, destroying the old one must not clear
    // it.
    if (Instance == this)
        Instance = nullptr;
}
