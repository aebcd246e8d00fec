/*
 * Runs the garage home screen: it puts the player's car in place, opens the buttons the tutorial
 * allows and fades to an idle camera when nobody touches the screen. A show goes through
 * OnLayoutBuilt, whose first pass binds the buttons and may wait for shared sprites, and then to
 * ContinueShow, which does the visible work in a fixed order. OnUpdate keeps the touch timer and
 * starts the idle coroutine, which shares startedIdle and the cover image with StopIdle. Callbacks
 * that may finish after the screen is gone hold a handle to it and check that first.
 */
#include "game/Scripts/NMenu/MenuScripts/MenuMain.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Scripts/Cars/Car.h"
#include "game/Scripts/Cars/CarController.h"
#include "game/Scripts/Cars/CarsManager.h"
#include "game/Scripts/Data/SaveData.h"
#include "game/Scripts/Data/TempData.h"
#include "game/Scripts/Gameplay/BuildScenes.h"
#include "game/Scripts/Gameplay/GameFlowManager.h"
#include "game/Scripts/Gameplay/GameManager.h"
#include "game/Scripts/Gameplay/TutorialManager.h"
#include "game/Scripts/NMenu/MenuAudioController.h"
#include "game/Scripts/NMenu/MenuComponents/MenuSprites.h"
#include "game/Scripts/NMenu/MenuComponents/NitroEmptyPopup.h"
#include "game/Scripts/NMenu/MenuComponents/NotificationsManager.h"
#include "game/Scripts/NMenu/MenuLayoutBuilder.h"
#include "game/Scripts/NMenu/MenuManager.h"
#include "game/Scripts/NMenu/MenuScripts/MenuLoading.h"
#include "game/Scripts/NMenu/MenuScripts/MenuOnboarding.h"
#include "game/Scripts/NMenu/MenuWidgets.h"
#include "game/Scripts/NMenu/ReferenceScripts/MainMenuRefs.h"
#include "game/Scripts/SceneReferenceHolders/GarageSceneReferences.h"

static engine::ComponentRegistration<MenuMain> registration("MenuMain");

namespace
{
const engine::Color Opaque{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color ClearBlack{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color Black{0.0f, 0.0f, 0.0f, 1.0f};

bool AtStep(TutorialStep _step)
{
    return TutorialManager::CurrentTutorialStep == _step;
}

using MenuWidgets::Bind;
using MenuWidgets::SetShown;

// The sound is passed as a member pointer so the check for a missing audio controller stands in
// one place; without a controller nothing plays.
void Play(void (MenuAudioController::*_sound)())
{
    if (MenuAudioController::Instance)
        (MenuAudioController::Instance->*_sound)();
}

MenuManager* Menus()
{
    return MenuManager::Instance;
}

TutorialManager* Tutorial()
{
    return TutorialManager::Instance;
}

// Null when there is no tutorial manager or it has no overlay, so callers test the result before
// using it.
MenuOnboarding* Overlay()
{
    return Tutorial() ? Tutorial()->onboardingPopups : nullptr;
}
} // namespace

void MenuMain::Show(bool _animate)
{
    ShowWithLayout(
        menuPrefab, referenceScript != nullptr, true,
        [this](ReferenceScript* _holder)
        {
            // A holder of any other type casts to null, which the next line reports as a failed
            // build.
            referenceScript = dynamic_cast<MainMenuRefs*>(_holder);
            return referenceScript != nullptr;
        },
        [this, _animate] { OnLayoutBuilt(_animate); });
}

// The first pass binds the buttons and, if a sprite prefab is set and no sprites exist yet, loads
// them before going on. buttonsBound is set before the load starts, so a second show during the
// load goes straight to ContinueShow.
void MenuMain::OnLayoutBuilt(bool _animate)
{
    if (!buttonsBound)
    {
        buttonsBound = true;
        BindButtons();
        // The shared sprites arrive with the first build; later shows go straight on.
        if (!spritesHolderPrefab.runtimeKey.empty() && !MenuSprites::Instance)
        {
            // The load can finish after this screen has been destroyed; the handle then gives null
            // and the callback stops.
            engine::Handle<MenuMain> self(this);
            MenuLayoutBuilder::CreateInstance(
                spritesHolderPrefab,
                [self, _animate](engine::GameObject* _instance)
                {
                    MenuMain* menu = self.Get();
                    if (!menu)
                        return;
                    if (_instance && Menus())
                    {
                        // The sprites hang under the menu manager, not under this screen, because
                        // other menus use them too.
                        _instance->transform()->SetParent(Menus()->transform(), false);
                        if (auto* sprites = _instance->GetComponent<MenuSprites>())
                            sprites->OnAwake();
                        // Woken before ContinueShow, which can refresh the notification badges
                        // through SetUpMenuForTutorial.
                        if (GameManager::Instance && GameManager::Instance->notificationsManager)
                            GameManager::Instance->notificationsManager->OnAwake();
                    }
                    else
                    {
                        engine::Debug::LogError("Main menu: the shared sprite holder did not load");
                    }
                    // Reached after a failed load as well, so the menu still appears without its
                    // shared sprites.
                    menu->ContinueShow(_animate);
                });
            // The callback carries on from here; falling through would show the menu before its
            // sprites had arrived.
            return;
        }
    }
    ContinueShow(_animate);
}

void MenuMain::BindButtons()
{
    MainMenuRefs& refs = *referenceScript;
    Bind(refs.settingsButton, [this] { SettingsOnClick(); });
    Bind(refs.goalsButton, [this] { GoalsOnClick(); });
    Bind(refs.carsButton, [this] { CarPurchaseOnClick(); });
    Bind(refs.upgradeButton, [this] { UpgradesOnClick(); });
    Bind(refs.customiseButton, [this] { CosmeticsOnClick(); });
    Bind(refs.raceButton, [this] { RaceOnClick(); });
}

// Prefers the screen's own carSpawnPoint, then the remembered garage point. Once the garage scene
// has gone the handle reads as null, so the next call looks the point up again. Returns null when
// neither source has one.
engine::Transform* MenuMain::SpawnPoint()
{
    if (carSpawnPoint)
        return carSpawnPoint;
    if (!sceneSpawnPoint && GarageSceneReferences::Instance)
        sceneSpawnPoint = GarageSceneReferences::Instance->carSpawnPoint;
    return sceneSpawnPoint.Get();
}

void MenuMain::ContinueShow(bool _animate)
{
    // A show that waited for the sprites and one that came during the wait both end here; the
    // later one finds the panel up and stops, so the setup below is not repeated.
    if (IsPanelShowing())
        return;
    // Called for its side effect: it stores the garage's spawn point while that scene is
    // available.
    SpawnPoint();
    if (GarageSceneReferences* garage = GarageSceneReferences::Instance)
    {
        garage->ActivateDefaultCamera();
        garage->ToggleMeshes(true);
    }
    LogPageView("MainMenu");
    IMenu::Show(_animate);
    SpawnCar();
    if (MenuAudioController::Instance)
        MenuAudioController::Instance->PlayMenuMusic();
    // A new show drops any fade left from before and starts the idle count at zero.
    StopIdle();
    touchTimer = 0.0f;
    // This can move the tutorial on, so the nitro reminder comes after it and tests the step that
    // is then current.
    SetUpMenuForTutorial();
    ShowNitroReminder();
}

// Offers a nitro refill when the game has been opened more than once, the tutorial is complete and
// the current car is low: 6 left brings up the popup, 7 does not. hasShownOnMainMenu keeps it from
// coming back on the next visit.
void MenuMain::ShowNitroReminder()
{
    NitroEmptyPopup* popup = Menus() ? Menus()->nitroEmptyPopup : nullptr;
    CarsManager* cars = CarsManager::Instance;
    if (!popup || !cars || !cars->playerCurrentCar || !cars->playerCurrentCar->saveData)
        return;
    if (SaveData::GameOpens() > 1 && cars->playerCurrentCar->saveData->CurrentNitroAmount() <= 6 &&
        !popup->hasShownOnMainMenu && AtStep(TutorialStep::TutorialComplete))
    {
        popup->ShowPopup(RefillButtonType::Advert, 2, true, nullptr);
        popup->hasShownOnMainMenu = true;
    }
}

void MenuMain::Hide()
{
    // A fade left running could still switch the garage to the idle camera after another screen
    // has taken over.
    if (referenceScript)
        StopIdle();
    IMenu::Hide();
}

void MenuMain::OnBackButtonPressed() {}

// Each frame either sees a touch, which undoes everything idle, or adds its time to touchTimer.
// Past 5 s the timer stops growing and the idle routine is started once, because startedIdle then
// stays true until StopIdle clears it.
void MenuMain::OnUpdate()
{
    if (!referenceScript)
        return;
    if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0))
    {
        touchTimer = 0.0f;
        // The camera returns at once, even if the touch lands in the middle of a fade.
        if (GarageSceneReferences::Instance)
            GarageSceneReferences::Instance->ActivateDefaultCamera();
        StopIdle();
        // A touch cuts the first car's reveal short.
        if (Tutorial())
            Tutorial()->CarPurchaseAnimCancelled();
        return;
    }
    if (touchTimer > idleAfterSeconds)
    {
        if (!startedIdle)
        {
            StopCoroutine(idleRoutine);
            idleRoutine = StartCoroutine(IdleRoutine());
        }
        return;
    }
    touchTimer += TempData::deltaTime;
}

void MenuMain::StartIdleAnim()
{
    if (referenceScript)
        idleRoutine = StartCoroutine(IdleRoutine());
}

// May be called with nothing running or before the layout exists. It hides the cover itself
// because a routine stopped between its two fades never reaches its own last lines, and a black
// panel would stay over the menu.
void MenuMain::StopIdle()
{
    startedIdle = false;
    StopCoroutine(idleRoutine);
    idleRoutine = {};
    if (referenceScript && referenceScript->idleStartPanel)
        referenceScript->idleStartPanel->gameObject()->SetActive(false);
}

// Moves the black cover from one alpha to another and needs a built layout. t gains 2 per second,
// so the loop lasts about 0.5 s, but k is twice t and reaches 1 after about 0.25 s; the rest is a
// hold at the final alpha. Going from 0 to 1, t = 0.25 gives k = 0.5 and alpha 0.5.
engine::Coroutine MenuMain::Fade(float _from, float _to)
{
    engine::Image* cover = referenceScript->idleStartPanel;
    float t = 0.0f;
    do
    {
        t += 2.0f * TempData::deltaTime;
        // The cap makes the fade end exactly on _to, even when a long frame carries t past 1.
        const float k = std::min(1.0f, 2.0f * t);
        const float alpha = _from + (_to - _from) * k;
        if (cover)
            cover->color = engine::Color{0.0f, 0.0f, 0.0f, alpha};
        co_await engine::NextFrame{};
    } while (t < 1.0f);
}

engine::Coroutine MenuMain::IdleRoutine()
{
    // Set before the cover check, so a layout without a cover is tried once and not again on every
    // frame.
    startedIdle = true;
    engine::Image* cover = referenceScript ? referenceScript->idleStartPanel : nullptr;
    if (!cover)
        co_return;
    // Cleared before the cover is activated, or the colour left by a stopped fade would flash up.
    cover->color = ClearBlack;
    cover->gameObject()->SetActive(true);
    co_await Fade(0.0f, 1.0f);
    // The first fade has ended in full black, so the camera cut cannot be seen.
    if (GarageSceneReferences::Instance)
        GarageSceneReferences::Instance->ActivateIdleCamera();
    co_await Fade(1.0f, 0.0f);
    cover->color = ClearBlack;
    cover->gameObject()->SetActive(false);
}

void MenuMain::ToggleBottomNav(bool _active)
{
    if (referenceScript && referenceScript->bottomNav)
        referenceScript->bottomNav->SetActive(_active);
}

void MenuMain::SettingsOnClick()
{
    if (Menus())
        Menus()->ShowSettingsMenu();
}

void MenuMain::GoalsOnClick()
{
    if (Menus())
        Menus()->ShowMissionsMenu();
}

void MenuMain::RaceOnClick()
{
    Play(&MenuAudioController::PlayMenuForward);
    if (Menus())
        Menus()->ShowRaceSelect();
}

void MenuMain::UpgradesOnClick()
{
    Play(&MenuAudioController::PlayButtonPress);
    if (Menus())
        Menus()->ShowUpgradesMenu();
    // SecondRaceLost is the step at which SetUpMenuForTutorial leaves only the upgrades button
    // open among the four, and this click is what answers it.
    if (Tutorial())
        Tutorial()->CheckAndProgress(TutorialStep::SecondRaceLost);
    if (GarageSceneReferences::Instance)
        GarageSceneReferences::Instance->ActivateUpgradesCamera();
}

void MenuMain::CosmeticsOnClick()
{
    if (GarageSceneReferences::Instance)
        GarageSceneReferences::Instance->ActivateUpgradesCamera();
    Play(&MenuAudioController::PlayButtonPress);
    if (Menus())
        Menus()->ShowCosmeticsMenu();
}

void MenuMain::CarPurchaseOnClick()
{
    // SpawnCar does nothing while a menu car is recorded, so forgetting it here lets a new one be
    // made when this screen comes back.
    if (CarsManager::Instance)
        CarsManager::Instance->spawnedMenuCar = {};
    Play(&MenuAudioController::PlayButtonPress);
    if (!Menus())
        return;
    engine::Handle<MenuMain> self(this);
    Menus()->ShowLoadingMenu(
        [self]
        {
            MenuMain* menu = self.Get();
            if (!menu)
                return;
            const int environment = static_cast<int>(BuildScenes::MainMenuEnvironment);
            // The environment is unloaded only while it is the active scene; the garage load below
            // goes ahead either way.
            if (engine::SceneManager::GetActiveScene().buildIndex() == environment)
                engine::SceneManager::UnloadSceneAsync(environment);
            // The coroutine runs on this component, which is why the handle had to be checked
            // first. Its last step captures nothing and looks the menu manager up again when the
            // load is done.
            menu->StartCoroutine(
                GameFlowManager::LoadSceneAndShowMenu(BuildScenes::CarGarageEnvironment,
                                                      []
                                                      {
                                                          if (MenuManager::Instance)
                                                              MenuManager::Instance->ShowCarPurchaseMenu();
                                                      }));
        });
}

// Spawns only when no menu car is recorded, so coming back from another screen keeps the car that
// is already standing there. In that case the callback, which also takes the loading cover down,
// does not run.
void MenuMain::SpawnCar()
{
    CarsManager* cars = CarsManager::Instance;
    if (!cars || cars->spawnedMenuCar)
        return;
    cars->SpawnMenuCar(SpawnPoint(),
                       []
                       {
                           // Roster and car are looked up when the spawn reports back, since
                           // either may have changed in the meantime.
                           CarsManager* roster = CarsManager::Instance;
                           CarController* car = roster ? roster->spawnedMenuCar.Get() : nullptr;
                           // The camera gets the car and its first left-side wheel; a car with no
                           // wheels listed passes null for the second.
                           if (car && GarageSceneReferences::Instance)
                               GarageSceneReferences::Instance->SetCameraFollowAndLook(
                                   car->transform(),
                                   car->leftSideWheels.empty() ? nullptr : car->leftSideWheels.front());
                           // Kept outside the car check, so the cover also comes down when the
                           // callback finds no car.
                           MenuManager* menus = MenuManager::Instance;
                           if (menus && menus->loadingMenu && menus->loadingMenu->IsPanelShowing())
                               menus->loadingMenu->Hide();
                       });
}

void MenuMain::RefreshBadges()
{
    if (NotificationsManager::Instance)
        NotificationsManager::Instance->UpdateNotifications(NotificationsManager::NotificationType::All);
}

// Opens or locks the four main buttons for the current tutorial step and starts what that step
// shows. Without a tutorial manager it refreshes the badges and leaves every button as it is,
// goals and settings included.
void MenuMain::SetUpMenuForTutorial()
{
    if (!referenceScript)
        return;
    MainMenuRefs& refs = *referenceScript;
    // A locked button is drawn in semiTransparent, 0.4 alpha by default, and takes no clicks.
    // Image and button are tested separately, so either may be missing from the layout.
    auto set = [this](engine::Button* _button, engine::Image* _image, bool _open)
    {
        if (_image)
            _image->color = _open ? Opaque : semiTransparent;
        if (_button)
            _button->SetInteractable(_open);
    };
    // Race, upgrades, customise, cars.
    auto gate = [&](bool _race, bool _upgrades, bool _customise, bool _cars)
    {
        set(refs.raceButton, refs.raceImage, _race);
        set(refs.upgradeButton, refs.upgradeImage, _upgrades);
        set(refs.customiseButton, refs.customiseImage, _customise);
        set(refs.carsButton, refs.carsImage, _cars);
    };
    if (!TutorialManager::Instance)
    {
        RefreshBadges();
        return;
    }
    TutorialManager* tutorial = Tutorial();
    engine::Handle<MenuMain> self(this);
    switch (TutorialManager::CurrentTutorialStep)
    {
    case TutorialStep::TutorialRaceDone:
        // This step sets no gate of its own; it hands straight over to the tutorial.
        tutorial->ProgressTutorial();
        break;
    case TutorialStep::FirstCarBought:
    case TutorialStep::RacesSelected:
        gate(true, false, false, false);
        break;
    case TutorialStep::RaceButtonClicked:
        // The gate comes before ProgressTutorial, so it cannot overwrite button states that the
        // tutorial sets in response.
        gate(true, false, false, false);
        tutorial->ProgressTutorial();
        break;
    case TutorialStep::FirstRaceWon:
    case TutorialStep::UpgradesTextDismissed:
        gate(true, false, false, false);
        tutorial->UpdateTutorial();
        break;
    case TutorialStep::SecondRaceLost:
        gate(false, true, false, false);
        tutorial->UpdateTutorial();
        break;
    case TutorialStep::ThirdRaceWon:
        gate(true, false, false, false);
        ToggleBottomNav(false);
        if (MenuOnboarding* overlay = Overlay())
        {
            overlay->HideCircle(false);
            overlay->DisplayOnboardingLarge(
                "GREAT JOB!", "You did it! Keep racing and upgrading. You'll beat Alex in no time!",
                [self]
                {
                    // The bar was hidden while the popup was up, and it returns before the
                    // tutorial moves on.
                    if (MenuMain* menu = self.Get())
                        menu->ToggleBottomNav(true);
                    if (Tutorial())
                        Tutorial()->ProgressTutorial();
                });
        }
        break;
    case TutorialStep::LadderRaceButtonClicked:
        // All four stay locked while the goals text is up, leaving its dismissal as the way to
        // move the tutorial on.
        gate(false, false, false, false);
        if (MenuOnboarding* overlay = Overlay())
            overlay->DisplayOnboardingLarge("GOALS", "Check these daily goals for quick cash!",
                                            []
                                            {
                                                if (Tutorial())
                                                    Tutorial()->ProgressTutorial();
                                            });
        break;
    case TutorialStep::GoalsTextDismissed:
        // MenuMissions reports this step when it is shown, so the four stay locked until the
        // player opens the goals.
        gate(false, false, false, false);
        break;
    case TutorialStep::TutorialComplete:
        RefreshBadges();
        break;
    default:
        // Steps without a case of their own leave all four buttons open.
        gate(true, true, true, true);
        break;
    }
    // Read again: a row above may have moved the tutorial on.
    const int step = static_cast<int>(TutorialManager::CurrentTutorialStep);
    // This relies on the order of TutorialStep: adding or moving a step there can change when the
    // goals button appears.
    SetShown(refs.goalsButton, step > static_cast<int>(TutorialStep::LadderRaceButtonClicked));
    SetShown(refs.settingsButton, AtStep(TutorialStep::TutorialComplete));
}

// Lists only what is set up outside the code; running state such as touchTimer, startedIdle and
// referenceScript is left out.
void MenuMain::Reflect(engine::Fields& _fields)
{
    IMenu::Reflect(_fields);
    _fields.Field("menuPrefab", menuPrefab);
    _fields.Field("spritesHolderPrefab", spritesHolderPrefab);
    _fields.Field("carSpawnPoint", carSpawnPoint);
    _fields.Field("semiTransparent", semiTransparent);
}
